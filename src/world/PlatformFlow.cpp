#include "world/PlatformFlow.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Transform.h"

#include "run/RunFlow.h"

namespace deepshaft
{
void PlatformFlow::describe(ComponentSchema<PlatformFlow>& schema)
{
    schema.field("objectSpeed", &PlatformFlow::objectSpeed)
        .field("resetPosition", &PlatformFlow::resetPosition)
        .field("startPosition", &PlatformFlow::startPosition)
        .field("axis", &PlatformFlow::axis)
        .field("sign", &PlatformFlow::sign);
}

void PlatformFlow::registerWithNames(ComponentRegistry& registry)
{
    registry.add<PlatformFlow>();
    registry.addAlias<PlatformFlow>("PlatformFlowForward",
                                    [] { return std::make_unique<PlatformFlow>(FlowAxis::X, 1, 100.0f, -135.0f); });
    registry.addAlias<PlatformFlow>("PlatformFlowBackward",
                                    [] { return std::make_unique<PlatformFlow>(FlowAxis::Z, -1, -100.0f, 135.0f); });
}

void PlatformFlow::onPhysicsStep(float dt)
{
    // Scenery stands still in the menus and freezes where it is once the run is over.
    const RunFlow* game = RunFlow::registered();
    if (game == nullptr || !game->GameStarted() || game->GameOver())
        return;

    const bool forward = sign >= 0;
    Transform& t = object().transform();
    t.moveAlongOwnAxes({0.0f, 0.0f, forward ? objectSpeed * dt : -objectSpeed * dt});

    // Put back exactly at the start, dropping the overshoot, so every pass starts from the same spot; an
    // object already past the reset line before the run goes back in its first moving step.
    const int along = static_cast<int>(axis);
    const float local = t.localPosition()[along];
    if (forward ? local >= resetPosition : local <= resetPosition)
    {
        glm::vec3 world = t.worldPosition();
        world[along] = startPosition;
        t.setWorldPosition(world);
    }
}
} // namespace deepshaft
