#include "ui/UniqueID.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"

#include <glm/geometric.hpp>

namespace deepshaft
{
void UniqueID::describe(ComponentSchema<UniqueID>& /*schema*/) {}

void UniqueID::onCreate()
{
    // Squared distance from the world origin in the float's default text (the device's decimal
    // separator), then the name, then the index among the parent's children.
    const SceneObject self = object();
    const glm::vec3 p = self.transform().worldPosition();
    id_ = formatGeneral(glm::dot(p, p), scene().culture()) + "-" + self.name() + "-" +
          std::to_string(self.siblingIndex());
}
} // namespace deepshaft
