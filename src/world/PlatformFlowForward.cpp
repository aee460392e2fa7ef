#include "world/PlatformFlowForward.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Transform.h"

#include "run/RunFlow.h"

namespace deepshaft
{
void PlatformFlowForward::describe(ComponentSchema<PlatformFlowForward>& schema)
{
    schema.field("objectSpeed", &PlatformFlowForward::objectSpeed)
        .field("resetPosition", &PlatformFlowForward::resetPosition)
        .field("startPosition", &PlatformFlowForward::startPosition);
}

void PlatformFlowForward::onPhysicsStep(float dt)
{
    // Scenery stands still in the menus and freezes where it is once the run is over.
    const RunFlow* game = RunFlow::registered();
    if (game == nullptr || !game->GameStarted() || game->GameOver())
        return;

    Transform& t = object().transform();
    t.moveAlongOwnAxes({0.0f, 0.0f, objectSpeed * dt});

    // Put back exactly at the start, dropping the overshoot; an object already past the reset line
    // before the run goes back in its first moving step.
    if (t.localPosition().x >= resetPosition)
    {
        const glm::vec3 world = t.worldPosition();
        t.setWorldPosition({startPosition, world.y, world.z});
    }
}
} // namespace deepshaft
