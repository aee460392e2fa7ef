// The player's surface highlighter, run each physics step: walkable surfaces below the character light up
// and stay lit until the first step with no surface within reach below.
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/OutlineHighlight.h"

#include "player/PlayerController.h"

#include <algorithm>

namespace deepshaft
{
namespace
{
constexpr float kSurfaceReach = 200.0f; // world units below the character that the highlighter looks

void setOutline(SceneObject target, bool on)
{
    if (auto* outline = target.component<OutlineHighlight>())
        outline->setEnabled(on);
}
} // namespace

void PlayerController::onPhysicsStep(float /*dt*/)
{
    // 1.-2. The nearest walkable surface straight below the character's own feet, within reach.
    const int surfaceLayer = scene().layers().index("Surface");
    const glm::vec3 down = -object().transform().up();
    hit.reset();
    if (surfaceLayer >= 0)
        hit = scene().system<PhysicsSystem>().rayCast(position(), down, kSurfaceReach, 1u << surfaceLayer);

    // 3. A surface below: its parent (which carries the outline) is lit once and remembered.
    if (hit)
    {
        SceneObject lit = hit->object.parent();
        // A surface without a parent has nothing to light.
        if (!lit.alive() || std::find(hitObject.begin(), hitObject.end(), lit) != hitObject.end())
            return;
        hitObject.push_back(lit);
        setOutline(lit, true);
        return;
    }

    // 4. Nothing below: every surface lit in this run goes dark, in the order it was lit.
    for (const SceneObject& lit : hitObject)
        setOutline(lit, false);
    hitObject.clear();
}
} // namespace deepshaft
