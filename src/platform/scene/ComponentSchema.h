// What scene data may set on a component class: its fields (by name and kind) and its operations (for
// control bindings). Each class lists them in a static `describe(ComponentSchema<T>&)`; the loader reads
// the list, so no class needs to know the data format.
#pragma once
#include "platform/audio/SoundClip.h"
#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/ui/ColorBlock.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace deepshaft
{
enum class FieldKind
{
    Float,
    Int,
    Bool,
    String,
    Vec2,
    Vec3,
    Color,
    Object,
    ObjectList,
    IntList,
    FloatList,
    ColorList,
    Material,
    MaterialList,
    Clip,
    ComponentRef,
    ColorBlock,
    Bindings
};

struct FieldInfo
{
    std::string name;
    FieldKind kind;
    std::function<void*(Component&)> access;
    // For component references: the component of the wanted class on an object, or null.
    std::function<Component*(const SceneObject&)> findComponent;
    std::string componentClass; // for messages
    bool required = false;
};

struct OperationInfo
{
    std::string name;
    std::function<void(Component&)> call;
};

struct ClassInfo
{
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    const FieldInfo* field(const std::string& fieldName) const;
    const OperationInfo* operation(const std::string& operationName) const;
};

// A top-level block of scene data ("render") whose keys set fields of one scene system.
struct SettingField
{
    FieldInfo info;                      // name and kind; `info.access` is unused
    std::function<void*(Scene&)> access; // the member in the scene's system
};

struct SettingsInfo
{
    std::string section; // the document key
    std::string noun;    // for messages: "unknown <noun>"
    std::vector<SettingField> fields;
    const SettingField* field(const std::string& fieldName) const;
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
template <class F> constexpr FieldKind kindOf();
} // namespace detail

// The fields of a scene system that a settings block may set; the system's `describe` lists them.
template <class T> class SettingsSchema
{
  public:
    explicit SettingsSchema(SettingsInfo& info) : info_(info) {}
    template <class F> SettingsSchema& field(const char* name, F T::*member)
    {
        SettingField f;
        f.info.name = name;
        f.info.kind = detail::kindOf<F>();
        f.access = [member](Scene& scene) -> void* { return &(scene.system<T>().*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A field inside a member of the system: `reach` maps the system to it.
    template <class F> SettingsSchema& field(const char* name, F* (*reach)(T&))
    {
        SettingField f;
        f.info.name = name;
        f.info.kind = detail::kindOf<F>();
        f.access = [reach](Scene& scene) -> void* { return reach(scene.system<T>()); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

  private:
    SettingsInfo& info_;
};

template <class T> class ComponentSchema
{
  public:
    explicit ComponentSchema(ClassInfo& info) : info_(info) {}

    // A field scene data may set. Returns the schema so `.required()` can follow.
    template <class F> ComponentSchema& field(const char* name, F T::*member)
    {
        FieldInfo f;
        f.name = name;
        f.kind = detail::kindOf<F>();
        f.access = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        if constexpr (detail::IsRef<F>::value)
        {
            using Target = typename detail::IsRef<F>::target;
            f.findComponent = [](const SceneObject& o) -> Component* { return o.component<Target>(); };
            f.componentClass = typeid(Target).name();
        }
        info_.fields.push_back(std::move(f));
        return *this;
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
    ClassInfo& info_;
};

template <class F> constexpr FieldKind detail::kindOf()
{
    if constexpr (std::is_same_v<F, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<F, int>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<F, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<F, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<F, glm::vec2>)
        return FieldKind::Vec2;
    else if constexpr (std::is_same_v<F, glm::vec3>)
        return FieldKind::Vec3;
    else if constexpr (std::is_same_v<F, glm::vec4>)
        return FieldKind::Color;
    else if constexpr (std::is_same_v<F, SceneObject>)
        return FieldKind::Object;
    else if constexpr (std::is_same_v<F, std::vector<SceneObject>>)
        return FieldKind::ObjectList;
    else if constexpr (std::is_same_v<F, std::vector<int>>)
        return FieldKind::IntList;
    else if constexpr (std::is_same_v<F, std::vector<float>>)
        return FieldKind::FloatList;
    else if constexpr (std::is_same_v<F, std::vector<glm::vec4>>)
        return FieldKind::ColorList;
    else if constexpr (std::is_same_v<F, Material>)
        return FieldKind::Material;
    else if constexpr (std::is_same_v<F, std::vector<Material>>)
        return FieldKind::MaterialList;
    else if constexpr (std::is_same_v<F, SoundClip>)
        return FieldKind::Clip;
    else if constexpr (IsRef<F>::value)
        return FieldKind::ComponentRef;
    else if constexpr (std::is_same_v<F, ColorBlock>)
        return FieldKind::ColorBlock;
    else if constexpr (std::is_same_v<F, std::vector<Binding>>)
        return FieldKind::Bindings;
    else
        static_assert(sizeof(F) == 0, "this field type cannot be set from scene data");
}

// Every component class scene data may name, platform and game alike, and the settings blocks.
class ComponentRegistry
{
  public:
    template <class T> void add(const char* name)
    {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->make = [] { return std::make_unique<T>(); };
        ComponentSchema<T> schema(*info);
        T::describe(schema);
        classes_.push_back(std::move(info));
    }
    const ClassInfo* find(const std::string& name) const;

    // A top-level block of scene data that sets fields of the scene system T (`T::describe` lists them).
    template <class T> void addSettings(const char* section, const char* noun)
    {
        auto info = std::make_unique<SettingsInfo>();
        info->section = section;
        info->noun = noun;
        SettingsSchema<T> schema(*info);
        T::describe(schema);
        settings_.push_back(std::move(info));
    }
    const SettingsInfo* findSettings(const std::string& section) const;

  private:
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<std::unique_ptr<SettingsInfo>> settings_;
};
} // namespace deepshaft
