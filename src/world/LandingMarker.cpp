/*
 * Turns one downward ray per frame into two results: whether the disc child shows, and where this
 * object sits.
 */
#include "world/LandingMarker.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"

namespace deepshaft
{
void LandingMarker::describe(ComponentSchema<LandingMarker>& schema)
{
    schema.field("target", &LandingMarker::target)
        .field("reach", &LandingMarker::reach)
        .field("lift", &LandingMarker::lift);
}

void LandingMarker::onAfterFrame()
{
    if (!target.alive())
        return;
    const int surfaceLayer = scene().layers().index("Surface");
    SceneObject disc = object().child(0);
    // The ray starts a little above the feet, so the surface the character stands on is found too.
    const glm::vec3 from = target.transform().worldPosition() + glm::vec3(0.0f, 0.5f, 0.0f);
    // A negative layer index cannot serve as a shift count, so it counts as no hit and the disc
    // hides.
    const auto hit = surfaceLayer < 0 ? std::nullopt
                                      : scene().system<PhysicsSystem>().rayCast(from, {0.0f, -1.0f, 0.0f}, reach,
                                                                                1u << surfaceLayer);
    if (disc.alive())
        disc.setActive(hit.has_value());
    // On a miss the object keeps its last position. A hit at height 2 with the default lift puts
    // it at 2.03.
    if (hit)
        object().transform().setWorldPosition(hit->point + glm::vec3(0.0f, lift, 0.0f));
}
} // namespace deepshaft
