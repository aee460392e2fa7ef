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

const std::string& EnumWords::wordOf(int value) const
{
    static const std::string none;
    for (const auto& [w, v] : words)
        if (v == value)
            return w;
    return none;
}

std::string EnumWords::allowed() const
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        if (i > 0)
            text += i + 1 == words.size() ? " or " : ", ";
        text += "\"" + words[i].first + "\"";
    }
    return text;
}

const FieldInfo* ClassInfo::field(const std::string& fieldName) const
{
    for (const FieldInfo& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::operation(const std::string& operationName) const
{
    for (const OperationInfo& o : operations)
        if (o.name == operationName)
            return &o;
    return nullptr;
}

const FieldInfo* SettingsInfo::field(const std::string& fieldName) const
{
    for (const FieldInfo& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

const SettingsInfo* ComponentRegistry::findSettings(const std::string& section) const
{
    for (const auto& s : settings_)
        if (s->section == section)
            return s.get();
    return nullptr;
}

const ClassInfo* ComponentRegistry::find(const std::string& name) const
{
    for (const auto& c : classes_)
        if (c->name == name)
            return c.get();
    return nullptr;
}
} // namespace deepshaft
