/*
 * Turns parsed JSON values into typed members reached through untyped pointers. readField picks a
 * reader by the field's kind, and readRecord looks up each key's field and calls back into
 * readField, so nested records recurse through the pair. Object paths and class names go to the
 * ObjectResolver. Failures come back as an Error that begins with the path in `where`, which grows
 * by ".key" or "[i]" at each level, and the first one ends the read.
 */
#include "platform/scene/JsonFields.h"

#include "platform/core/ComponentSchema.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace deepshaft
{
using nlohmann::json;

namespace
{
// Needs exactly N elements, so a list of 2 or 4 is refused for N = 3 instead of being padded or
// cut.
template <int N> Result<glm::vec<N, float>> readVector(const json& value, const std::string& where)
{
    if (!value.is_array() || value.size() != N)
        return Error{where + ": expected a list of " + std::to_string(N) + " numbers"};
    glm::vec<N, float> v(0.0f);
    for (int i = 0; i < N; ++i)
    {
        const json& n = value[static_cast<std::size_t>(i)];
        // The finite test is made after narrowing to float: 1e300 is a valid JSON number but lies
        // outside float's range, so it must not get into a vector.
        if (!n.is_number() || !std::isfinite(n.get<float>()))
            return Error{where + "[" + std::to_string(i) + "]: expected a number"};
        v[i] = n.get<float>();
    }
    return v;
}

// Resolves the target and the operation while loading, so a misspelt class or operation is
// reported with its path here and not when the control is used.
Result<Binding> readBinding(ObjectResolver& resolver, const json& value, const std::string& where)
{
    // With both keys present, a size of 2 means there is no third key, so a stray or misspelt
    // extra one is refused too.
    if (!value.is_object() || !value.contains("target") || !value.contains("call") || !value["call"].is_string() ||
        value.size() != 2)
        return Error{where + ": expected {\"target\": path, \"call\": \"Class.Operation\"}"};
    auto target = resolver.resolve(value["target"], where + ".target");
    if (!target)
        return Error{target.error()};
    // The resolver can succeed with an empty object, which a plain object field accepts; a binding
    // has nothing to call on then.
    if (!target.value())
        return Error{where + ".target: a binding needs a target object"};
    const std::string call = value["call"].get<std::string>();
    // The split is at the first dot: "Door.Open" gives class "Door" and operation "Open", and any
    // later dot stays in the operation's name.
    const auto dot = call.find('.');
    if (dot == std::string::npos)
        return Error{where + ".call: expected \"Class.Operation\""};
    const std::string className = call.substr(0, dot);
    Binding b;
    b.target = target.value();
    b.operation = call.substr(dot + 1);
    const ClassInfo* info = resolver.classInfo(className);
    if (info == nullptr)
        return Error{where + ".call: unknown class '" + className + "'"};
    const OperationInfo* op = info->operation(b.operation);
    if (op == nullptr)
        return Error{where + ".call: " + className + " has no operation '" + b.operation + "'"};
    // The call goes to the class made, under whichever of its names the data used.
    b.className = info->typeName;
    if (!resolver.hasClass(b.target, b.className))
        return Error{where + ".target: '" + b.target.name() + "' carries no " + className};
    b.call = op->call;
    return b;
}

// Collects into a local list and replaces `out` only once every item has been read. For [1, 2,
// "x"] read as whole numbers, the error names index 2 and `out` keeps its old contents; an empty
// list clears it.
template <class T, class ReadOne>
Result<void> readList(const json& value, const std::string& where, std::vector<T>& out, ReadOne readOne)
{
    if (!value.is_array())
        return Error{where + ": expected a list"};
    std::vector<T> items;
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        auto item = readOne(value[i], where + "[" + std::to_string(i) + "]");
        if (!item)
            return Error{item.error()};
        items.push_back(std::move(item.value()));
    }
    out = std::move(items);
    return {};
}

// Goes by how the number is stored, so 5.0, which the parser keeps as floating point, is refused
// although its value is whole.
Result<int> readInt(const json& value, const std::string& where)
{
    if (!value.is_number_integer())
        return Error{where + ": expected a whole number"};
    // A number past the signed range arrives unsigned; reading it as signed would wrap it to a small one.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                          : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
    if (!fits)
        return Error{where + ": " + value.dump() + " does not fit a whole-number field (" + std::to_string(INT32_MIN) +
                     " to " + std::to_string(INT32_MAX) + ")"};
    return value.get<int>();
}
} // namespace

Result<glm::vec3> readVec3(const json& value, const std::string& where)
{
    return readVector<3>(value, where);
}

// Accepts three or four numbers and checks only that they are finite, not that they lie between 0
// and 1. [1, 0, 0] becomes (1, 0, 0, 1); for any other length the error asks for 4 numbers.
Result<glm::vec4> readColor(const json& value, const std::string& where)
{
    // Three numbers are an opaque colour.
    if (value.is_array() && value.size() == 3)
    {
        auto rgb = readVector<3>(value, where);
        if (!rgb)
            return Error{rgb.error()};
        return glm::vec4(rgb.value(), 1.0f);
    }
    return readVector<4>(value, where);
}

Result<void> readRecord(ObjectResolver& resolver, const RecordInfo& record, void* target, const json& value,
                        const std::string& where)
{
    if (!value.is_object())
        return Error{where + ": expected " + record.expected};
    // Keys not given keep the type's defaults, whatever the record held before.
    record.reset(target);
    // The JSON object iterates its keys in sorted order, not in the order of the text, so with two
    // bad keys the alphabetically first is reported. Fields read before a failure stay written.
    for (auto it = value.begin(); it != value.end(); ++it)
    {
        const std::string at = where + "." + it.key();
        const FieldInfo* field = nullptr;
        for (const FieldInfo& f : record.fields)
            if (f.name == it.key())
                field = &f;
        if (field == nullptr)
            return Error{at + ": not a " + record.noun + " setting"};
        if (auto read = readField(resolver, *field, field->access(target), *it, at); !read)
            return read;
    }
    return {};
}

// `target` must point to an object of exactly the type that field.kind stands for, since the casts
// below cannot check it.
Result<void> readField(ObjectResolver& resolver, const FieldInfo& field, void* target, const json& value,
                       const std::string& where)
{
    // Takes the type to cast to from the reader's result, not from field.kind, so a reader used
    // with it must return the member's own type. On an error the target is left untouched.
    auto store = [&](auto result) -> Result<void>
    {
        if (!result)
            return Error{result.error()};
        *static_cast<std::remove_reference_t<decltype(result.value())>*>(target) = std::move(result.value());
        return {};
    };
    switch (field.kind)
    {
    case FieldKind::Float:
        if (!value.is_number() || !std::isfinite(value.get<float>()))
            return Error{where + ": expected a number"};
        *static_cast<float*>(target) = value.get<float>();
        return {};
    case FieldKind::Int:
        return store(readInt(value, where));
    case FieldKind::Bool:
        if (!value.is_boolean())
            return Error{where + ": expected true or false"};
        *static_cast<bool*>(target) = value.get<bool>();
        return {};
    case FieldKind::String:
        if (!value.is_string())
            return Error{where + ": expected text"};
        *static_cast<std::string*>(target) = value.get<std::string>();
        return {};
    case FieldKind::Vec2:
        return store(readVector<2>(value, where));
    case FieldKind::Vec3:
        return store(readVector<3>(value, where));
    case FieldKind::Color:
        return store(readColor(value, where));
    case FieldKind::Object:
        return store(resolver.resolve(value, where));
    case FieldKind::ObjectList:
        return readList(value, where, *static_cast<std::vector<SceneObject>*>(target),
                        [&](const json& v, const std::string& at) { return resolver.resolve(v, at); });
    case FieldKind::IntList:
        return readList(value, where, *static_cast<std::vector<int>*>(target), readInt);
    case FieldKind::FloatList:
        return readList(value, where, *static_cast<std::vector<float>*>(target),
                        [](const json& v, const std::string& at) -> Result<float>
                        {
                            if (!v.is_number() || !std::isfinite(v.get<float>()))
                                return Error{at + ": expected a number"};
                            return v.get<float>();
                        });
    case FieldKind::ColorList:
        return readList(value, where, *static_cast<std::vector<glm::vec4>*>(target), readColor);
    case FieldKind::Enum:
    {
        // Anything that is not a string gets -1 as well, the same as an unknown word, so one test
        // covers both and the message then tells them apart.
        const int word = value.is_string() ? field.words->valueOf(value.get<std::string>()) : -1;
        if (word < 0)
            return Error{where + ": " +
                         (value.is_string() ? "'" + value.get<std::string>() + "' is not " : "expected ") + "one of " +
                         field.words->allowed()};
        field.setEnum(target, word);
        return {};
    }
    case FieldKind::Name:
        if (!value.is_string())
            return Error{where + ": expected " + field.expected};
        *static_cast<std::string*>(target) = value.get<std::string>();
        return {};
    case FieldKind::Record:
        return readRecord(resolver, *field.record, target, value, where);
    case FieldKind::RecordList:
    {
        if (!value.is_array())
            return Error{where + ": expected a list"};
        // The element type is unknown here, so resize returns the address of the first element and
        // the loop steps by the record's size in bytes. Items are filled in place: unlike
        // readList, a failure leaves the target already resized and partly read.
        auto* item = static_cast<char*>(field.record->resize(target, value.size()));
        for (std::size_t i = 0; i < value.size(); ++i, item += field.record->size)
            if (auto read = readRecord(resolver, *field.record, item, value[i], where + "[" + std::to_string(i) + "]");
                !read)
                return read;
        return {};
    }
    case FieldKind::ComponentRef:
    {
        auto object = resolver.resolve(value, where);
        if (!object)
            return Error{object.error()};
        auto* ref = static_cast<RefBase*>(target);
        ref->object = object.value();
        // Cleared before the lookup so that a component from an earlier object cannot remain
        // beside the new one. An empty object is a valid value and leaves the reference with
        // neither.
        ref->component = nullptr;
        if (!object.value())
            return {};
        ref->component = field.findComponent(object.value());
        if (ref->component == nullptr)
            return Error{where + ": '" + object.value().name() + "' has no component of the wanted kind"};
        return {};
    }
    case FieldKind::Bindings:
        return readList(value, where, *static_cast<std::vector<Binding>*>(target),
                        [&](const json& v, const std::string& at) { return readBinding(resolver, v, at); });
    }
    // Reached by a kind without a case above; a new kind needs its own case there before data can
    // set it.
    return Error{where + ": unsupported field"};
}
} // namespace deepshaft
