/*
 * Finds schema entries by the names scene data uses: enum words, fields, operations, component
 * classes and settings sections. Each search is linear and exact, so case matters and the first
 * match wins. A miss gives null, or -1 for an enum word.
 */
#include "platform/core/ComponentSchema.h"

#include <algorithm>

namespace deepshaft
{
int EnumWords::valueOf(const std::string& word) const
{
    for (const auto& [w, value] : words)
        if (w == word)
            return value;
    return -1;
}

std::string EnumWords::allowed() const
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        // Three words take a comma at i = 1 and " or " at i = 2, the last.
        if (i > 0)
            text += i + 1 == words.size() ? " or " : ", ";
        text += "\"" + words[i].first + "\"";
    }
    return text;
}

namespace
{
// The entry of this name, or null.
template <class T> const T* named(const std::vector<T>& list, const std::string& name)
{
    // The result points into the vector's own storage, so adding entries to the list can
    // invalidate it.
    for (const T& entry : list)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

template <class T> const T* named(const std::vector<std::unique_ptr<T>>& list, const std::string& name)
{
    // Entries live on the heap, so a found pointer stays good when the vector grows.
    for (const auto& entry : list)
        if (entry->name == name)
            return entry.get();
    return nullptr;
}
} // namespace

const FieldInfo* ClassInfo::field(const std::string& fieldName) const
{
    return named(fields, fieldName);
}

const OperationInfo* ClassInfo::operation(const std::string& operationName) const
{
    return named(operations, operationName);
}

const FieldInfo* SettingsInfo::field(const std::string& fieldName) const
{
    return named(fields, fieldName);
}

const ClassInfo* ComponentRegistry::find(const std::string& name) const
{
    return named(classes_, name);
}

const SettingsInfo* ComponentRegistry::findSettings(const std::string& section) const
{
    for (const auto& s : settings_)
        if (s->section == section)
            return s.get();
    return nullptr;
}
} // namespace deepshaft
