// What scene data may set on a component class: its fields (by name and kind) and its operations (for
// control bindings). Each class lists them in a static `describe(ComponentSchema<T>&)`; the loader reads
// the list, so no class needs to know the data format. A field's kind comes from its type's FieldTraits.
#pragma once
#include "platform/core/Assert.h"
#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace deepshaft
{
struct OperationInfo
{
    std::string name;
    std::function<void(Component&)> call;
};

struct ClassInfo
{
    std::string name;
    std::string typeName; // the class `make` makes: `name` itself, or the class another name maps onto
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    const FieldInfo* field(const std::string& fieldName) const;
    const OperationInfo* operation(const std::string& operationName) const;
};

// A top-level block of scene data ("render") whose keys set fields of one scene system.
struct SettingsInfo
{
    std::string section;                 // the document key
    std::string noun;                    // for messages: "unknown <noun>"
    std::function<void*(Scene&)> target; // the system the fields belong to
    std::vector<FieldInfo> fields;
    const FieldInfo* field(const std::string& fieldName) const;
};

// The fields of a scene system that a settings block may set; the system's `describe` lists them.
template <class T> class SettingsSchema
{
  public:
    explicit SettingsSchema(SettingsInfo& info) : info_(info) {}
    template <class F> SettingsSchema& field(const char* name, F T::*member)
    {
        info_.fields.push_back(makeField(name, member));
        return *this;
    }
    // A field inside a member of the system: `reach` maps the system to it.
    template <class F> SettingsSchema& field(const char* name, F* (*reach)(T&))
    {
        info_.fields.push_back(makeField(name, reach));
        return *this;
    }

  private:
    SettingsInfo& info_;
};

namespace detail
{
template <class F> struct IsRef : std::false_type
{
};
template <class C> struct IsRef<Ref<C>> : std::true_type
{
    using target = C;
};
} // namespace detail

template <class T> class ComponentSchema
{
  public:
    explicit ComponentSchema(ClassInfo& info) : info_(info) {}

    // A field scene data may set. Returns the schema so `.required()` can follow.
    template <class F> ComponentSchema& field(const char* name, F T::*member)
    {
        return add<F>(makeField(name, member));
    }
    // A field inside a member of the component (an element of an array, a member of a part): `reach` maps
    // the component to it.
    template <class F> ComponentSchema& field(const char* name, F* (*reach)(T&))
    {
        return add<F>(makeField(name, reach));
    }
    // The last field added must be given by scene data.
    ComponentSchema& required()
    {
        info_.fields.back().required = true;
        return *this;
    }
    // An operation without arguments or result, callable from controls.
    ComponentSchema& operation(const char* name, void (T::*op)())
    {
        info_.operations.push_back({name, [op](Component& c) { (static_cast<T&>(c).*op)(); }});
        return *this;
    }

  private:
    template <class F> ComponentSchema& add(FieldInfo f)
    {
        // The loader hands over the component as a Component*.
        f.access = [inner = std::move(f.access)](void* owner) -> void*
        { return inner(static_cast<T*>(static_cast<Component*>(owner))); };
        if constexpr (detail::IsRef<F>::value)
        {
            using Target = typename detail::IsRef<F>::target;
            f.findComponent = [](const SceneObject& o) -> Component* { return o.component<Target>(); };
            f.componentClass = typeid(Target).name();
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    ClassInfo& info_;
};

// Every component class scene data may name, platform and game alike, and the settings blocks.
class ComponentRegistry
{
  public:
    // Adds a class under its DS_COMPONENT_NAME.
    template <class T> void add()
    {
        static_assert(std::is_same_v<typename T::NamedClass, T>, "DS_COMPONENT_NAME names another class");
        DS_ASSERT(find(T::kTypeName) == nullptr, "a component class is registered twice");
        auto info = std::make_unique<ClassInfo>();
        info->name = T::kTypeName;
        info->typeName = T::kTypeName;
        info->make = [] { return std::make_unique<T>(); };
        ComponentSchema<T> schema(*info);
        T::describe(schema);
        classes_.push_back(std::move(info));
    }
    // Another name scene data may give the class T (added first): it makes its T with `make`, so that name
    // has defaults of its own, and it has T's fields and operations.
    template <class T> void addAlias(const char* name, std::function<std::unique_ptr<T>()> make)
    {
        const ClassInfo* base = find(T::kTypeName);
        DS_ASSERT(base != nullptr, "a class name maps onto a class not registered yet");
        DS_ASSERT(find(name) == nullptr, "a component class is registered twice");
        auto info = std::make_unique<ClassInfo>(*base);
        info->name = name;
        info->make = [make = std::move(make)]() -> std::unique_ptr<Component> { return make(); };
        classes_.push_back(std::move(info));
    }
    const ClassInfo* find(const std::string& name) const;

    // A top-level block of scene data that sets fields of the scene system T (`T::describe` lists them).
    template <class T> void addSettings(const char* section, const char* noun)
    {
        auto info = std::make_unique<SettingsInfo>();
        info->section = section;
        info->noun = noun;
        info->target = [](Scene& scene) -> void* { return &scene.system<T>(); };
        SettingsSchema<T> schema(*info);
        T::describe(schema);
        settings_.push_back(std::move(info));
    }
    const SettingsInfo* findSettings(const std::string& section) const;

    // The tags scene data may give objects, each with its kind; kind 0 is the tag of an object that gives
    // none ("Untagged"). Without a table any tag loads, as kind 0.
    void setTags(EnumWords tags) { tags_ = std::move(tags); }
    const EnumWords* tags() const { return tags_.words.empty() ? nullptr : &tags_; }

  private:
    EnumWords tags_;
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<std::unique_ptr<SettingsInfo>> settings_;
};
} // namespace deepshaft
