// The landing marker: a flat disc laid on the walkable surface straight below a target (the character), so a
// player can judge where a fall will land. It shows nothing of the rules and changes none of them.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace deepshaft
{
template <class T> class ComponentSchema;

// Each frame, after the moves, casts a ray straight down from the target against the "Surface" layer and
// puts this object on the hit point; with no surface within reach, the object's first child (the disc) hides.
class LandingMarker final : public Behaviour
{
  public:
    static void describe(ComponentSchema<LandingMarker>& schema);
    DS_COMPONENT_NAME(LandingMarker)

    SceneObject target;   // followed from above; nothing happens without one
    float reach = 300.0f; // how far down the ray looks, world units
    float lift = 0.03f;   // the disc floats this far above the surface, clear of it

    void onAfterFrame() override;
};
} // namespace deepshaft
