// Conveyor scenery that flows along its own forward axis during a run.
#pragma once
#include "platform/core/Behaviour.h"

namespace deepshaft
{
template <class T> class ComponentSchema;

// Carries scenery along its own forward axis at a steady speed during a run and puts it back at the
// world x startPosition once its local x reaches resetPosition. The wrap tests x, so the object is meant
// to be turned a quarter turn about the vertical, its forward pointing along its parent's +x.
class PlatformFlowForward final : public Behaviour
{
  public:
    static void describe(ComponentSchema<PlatformFlowForward>& schema);
    DS_COMPONENT_NAME(PlatformFlowForward)

    // Moves the object one physics step along its forward axis, and wraps it round.
    void onPhysicsStep(float dt) override;

  private:
    float objectSpeed = 9.0f;      // units per second of game time, along the object's forward axis
    float resetPosition = 100.0f;  // local x at or beyond which the object is put back
    float startPosition = -135.0f; // world x it is put back to
};
} // namespace deepshaft
