/*
 * Finds registered classes, settings blocks, fields and operations by exact, case-sensitive name.
 * Lookups scan in registration order, so the first of two equal names wins; a miss gives null.
 */
#include "platform/scene/ComponentSchema.h"

namespace deepshaft
{
const FieldInfo* ClassInfo::field(const std::string& fieldName) const
{
    // The result points into the vector, so adding another field may invalidate it.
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

const SettingField* SettingsInfo::field(const std::string& fieldName) const
{
    for (const SettingField& f : fields)
        if (f.info.name == fieldName)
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
    // Entries are separate heap objects, so this pointer stays valid after later additions.
    for (const auto& c : classes_)
        if (c->name == name)
            return c.get();
    return nullptr;
}
} // namespace deepshaft
