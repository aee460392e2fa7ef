#include "world/PlatformFlowBackward.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Transform.h"

#include "run/RunFlow.h"

namespace deepshaft
{
void PlatformFlowBackward::describe(ComponentSchema<PlatformFlowBackward>& schema)
{
    schema.field("objectSpeed", &PlatformFlowBackward::objectSpeed)
        .field("resetPosition", &PlatformFlowBackward::resetPosition)
        .field("startPosition", &PlatformFlowBackward::startPosition);
}

void PlatformFlowBackward::onPhysicsStep(float dt)
{
    // Scenery stands still in the menus and freezes where it is once the run is over.
    const RunFlow* game = RunFlow::registered();
    if (game == nullptr || !game->GameStarted() || game->GameOver())
        return;

    Transform& t = object().transform();
    t.moveAlongOwnAxes({0.0f, 0.0f, -objectSpeed * dt});

    // Put back exactly at the start: the overshoot is dropped, so every pass starts from the same spot.
    if (t.localPosition().z <= resetPosition)
    {
        const glm::vec3 world = t.worldPosition();
        t.setWorldPosition({world.x, world.y, startPosition});
    }
}
} // namespace deepshaft
