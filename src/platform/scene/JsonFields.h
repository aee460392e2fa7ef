// Reading one field value of scene data into a component member, checked against the field's kind.
#pragma once
#include "platform/core/Result.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace deepshaft
{
struct FieldInfo;
struct ClassInfo;
struct RecordInfo;

// How a field value finds the objects it names; the loader's build provides it.
class ObjectResolver
{
  public:
    virtual ~ObjectResolver() = default;
    virtual Result<SceneObject> resolve(const nlohmann::json& value, const std::string& where) = 0;
    virtual bool hasClass(const SceneObject& object, const std::string& className) const = 0;
    virtual const ClassInfo* classInfo(const std::string& name) const = 0;
};

Result<void> readField(ObjectResolver& resolver, const FieldInfo& field, void* target, const nlohmann::json& value,
                       const std::string& where);
// A record's keys into a record, which starts from its type's defaults.
Result<void> readRecord(ObjectResolver& resolver, const RecordInfo& record, void* target, const nlohmann::json& value,
                        const std::string& where);
Result<glm::vec3> readVec3(const nlohmann::json& value, const std::string& where);
Result<glm::vec4> readColor(const nlohmann::json& value, const std::string& where);
} // namespace deepshaft
