// The kinds of value scene data can hold, and which kind each C++ field type is. Each type says so next to
// itself: plain values here, `Material` in render, `SoundClip` in audio, `ColorBlock` in ui, a kind enum
// next to its enum. The scene loader reads any field by its kind alone, so it knows none of those types.
//
// Sections: kinds | words of a kind enum | fields | records | traits of the plain types.
#pragma once
#include <glm/glm.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace deepshaft
{
class SceneObject;
struct Binding;

// --- Kinds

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
    Enum,       // one word of a fixed table (`EnumWords`)
    Name,       // text held in a small struct (a sound clip's name)
    Record,     // a JSON object whose keys are the fields of a small struct (`RecordInfo`)
    RecordList, // a list of records
    ComponentRef,
    Bindings
};

// --- Words of a kind enum

// The words scene data may use for an enum field, each with its value. A field the data leaves out keeps
// its C++ default.
struct EnumWords
{
    std::vector<std::pair<std::string, int>> words;

    // The value of a word; -1 for a word not in the table.
    int valueOf(const std::string& word) const;
    // "\"box\", \"sphere\" or \"capsule\"", for messages.
    std::string allowed() const;
};

// --- Fields

class Component;
struct EnumWords;
struct RecordInfo;

// One field scene data may set, as the loader reads it.
struct FieldInfo
{
    std::string name;
    FieldKind kind = FieldKind::Float;
    // The member in its owner (a component, a record, a system); for `Name` the text inside it.
    std::function<void*(void* owner)> access;
    // For component references: the component of the wanted class on an object, or null.
    std::function<Component*(const SceneObject&)> findComponent;
    std::string componentClass; // for messages
    bool required = false;
    const EnumWords* words = nullptr;        // for `Enum`
    std::function<void(void*, int)> setEnum; // for `Enum`: stores a value of the table into the member
    const RecordInfo* record = nullptr;      // for `Record` and `RecordList`
    const char* expected = nullptr;          // for `Name`: "a sound clip name"
};

// --- Records

// A small struct scene data gives as an object ({"name": ..., "color": [...]}).
struct RecordInfo
{
    std::string noun;     // "material": in "not a material setting"
    std::string expected; // the shape shown when the value is not an object
    std::vector<FieldInfo> fields;
    std::function<void(void* record)> reset;                    // back to the type's defaults
    std::function<void*(void* list, std::size_t count)> resize; // for lists: resize, return the first element
    std::size_t size = 0;                                       // sizeof the record, to step through a list
};

// The traits of a field type: `kind`, and for enums `words()`, for names `text(T&)` and `expected`, for
// records `record()` (made once with `makeRecord`).
template <class F, class = void> struct FieldTraits;

// Builds the FieldInfo of a member of owner type T (a component class, a record, a system).
template <class T, class F> FieldInfo makeField(const char* name, F T::*member);
template <class T, class F> FieldInfo makeField(const char* name, F* (*reach)(T&));

// Lists the fields of a record type for its trait's `record()`.
template <class T> class RecordSchema
{
  public:
    explicit RecordSchema(RecordInfo& info) : info_(info) {}
    template <class F> RecordSchema& field(const char* name, F T::*member);

  private:
    RecordInfo& info_;
};

// The record description of T, made once from `describe(RecordSchema<T>&)`.
template <class T> RecordInfo makeRecord(const char* noun, const char* expected, void (*describe)(RecordSchema<T>&))
{
    RecordInfo info;
    info.noun = noun;
    info.expected = expected;
    info.reset = [](void* r) { *static_cast<T*>(r) = T{}; };
    info.resize = [](void* list, std::size_t count) -> void*
    {
        auto& v = *static_cast<std::vector<T>*>(list);
        v.assign(count, T{});
        return v.data();
    };
    info.size = sizeof(T);
    RecordSchema<T> schema(info);
    describe(schema);
    return info;
}

// --- Traits of the plain types

template <> struct FieldTraits<float>
{
    static constexpr FieldKind kind = FieldKind::Float;
};
template <> struct FieldTraits<int>
{
    static constexpr FieldKind kind = FieldKind::Int;
};
template <> struct FieldTraits<bool>
{
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <> struct FieldTraits<std::string>
{
    static constexpr FieldKind kind = FieldKind::String;
};
template <> struct FieldTraits<glm::vec2>
{
    static constexpr FieldKind kind = FieldKind::Vec2;
};
template <> struct FieldTraits<glm::vec3>
{
    static constexpr FieldKind kind = FieldKind::Vec3;
};
template <> struct FieldTraits<glm::vec4>
{
    static constexpr FieldKind kind = FieldKind::Color;
};
template <> struct FieldTraits<SceneObject>
{
    static constexpr FieldKind kind = FieldKind::Object;
};
template <> struct FieldTraits<std::vector<SceneObject>>
{
    static constexpr FieldKind kind = FieldKind::ObjectList;
};
template <> struct FieldTraits<std::vector<int>>
{
    static constexpr FieldKind kind = FieldKind::IntList;
};
template <> struct FieldTraits<std::vector<float>>
{
    static constexpr FieldKind kind = FieldKind::FloatList;
};
template <> struct FieldTraits<std::vector<glm::vec4>>
{
    static constexpr FieldKind kind = FieldKind::ColorList;
};
template <> struct FieldTraits<std::vector<Binding>>
{
    static constexpr FieldKind kind = FieldKind::Bindings;
};
// A list of records is a record list.
template <class R> struct FieldTraits<std::vector<R>, std::enable_if_t<FieldTraits<R>::kind == FieldKind::Record>>
{
    static constexpr FieldKind kind = FieldKind::RecordList;
    static const RecordInfo& record() { return FieldTraits<R>::record(); }
};
} // namespace deepshaft

namespace deepshaft
{
template <class T, class F> void fillKind(FieldInfo& f)
{
    using Traits = FieldTraits<F>;
    f.kind = Traits::kind;
    if constexpr (Traits::kind == FieldKind::Enum)
    {
        f.words = &Traits::words();
        f.setEnum = [](void* field, int value) { *static_cast<F*>(field) = static_cast<F>(value); };
    }
    else if constexpr (Traits::kind == FieldKind::Record || Traits::kind == FieldKind::RecordList)
        f.record = &Traits::record();
    else if constexpr (Traits::kind == FieldKind::Name)
        f.expected = Traits::expected;
}

template <class T, class F> FieldInfo makeField(const char* name, F T::*member)
{
    FieldInfo f;
    f.name = name;
    fillKind<T, F>(f);
    f.access = [member](void* owner) -> void*
    {
        F& field = static_cast<T*>(owner)->*member;
        if constexpr (FieldTraits<F>::kind == FieldKind::Name)
            return &FieldTraits<F>::text(field);
        else
            return &field;
    };
    return f;
}

template <class T, class F> FieldInfo makeField(const char* name, F* (*reach)(T&))
{
    FieldInfo f;
    f.name = name;
    fillKind<T, F>(f);
    f.access = [reach](void* owner) -> void*
    {
        F* field = reach(*static_cast<T*>(owner));
        if constexpr (FieldTraits<F>::kind == FieldKind::Name)
            return &FieldTraits<F>::text(*field);
        else
            return field;
    };
    return f;
}

template <class T> template <class F> RecordSchema<T>& RecordSchema<T>::field(const char* name, F T::*member)
{
    info_.fields.push_back(makeField(name, member));
    return *this;
}
} // namespace deepshaft
