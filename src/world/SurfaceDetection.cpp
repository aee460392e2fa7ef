#include "world/SurfaceDetection.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/render/OutlineHighlight.h"

#include "run/Kinds.h"

#include <limits>

namespace deepshaft
{
void SurfaceDetection::describe(ComponentSchema<SurfaceDetection>& /*schema*/) {}

void SurfaceDetection::onPhysicsStep(float /*dt*/)
{
    // 1. Straight down with no length limit, against every layer rays do not ignore. Surfaces are
    //    told apart by their tag here, not by their layer.
    const glm::vec3 origin = object().transform().worldPosition();
    hit = scene().system<PhysicsSystem>().rayCast(origin, {0.0f, -1.0f, 0.0f}, std::numeric_limits<float>::infinity(),
                                                  kDefaultRaycastLayers);
    surfaceDetected = hit.has_value();

    // 2. Empty space below changes nothing.
    if (!surfaceDetected)
        return;

    // 3. A surface lights its parent, which becomes the lit object; the one lit before stays as it was.
    if (kindOf(hit->object) == Kind::Surface)
    {
        hitObject = hit->object.parent();
        setOutline(hitObject, true);
        return;
    }

    // 4. Anything else below switches the lit object off (it stays remembered).
    if (hitObject.alive())
        setOutline(hitObject, false);
}

void SurfaceDetection::setOutline(const SceneObject& lit, bool on)
{
    // Scene data gives every surface a parent with an outline; a surface without one is simply not lit.
    if (OutlineHighlight* outline = lit.component<OutlineHighlight>())
        outline->setEnabled(on);
}
} // namespace deepshaft
