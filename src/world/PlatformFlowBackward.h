// Conveyor scenery that flows toward -z during a run.
#pragma once
#include "platform/core/Behaviour.h"

namespace deepshaft
{
template <class T> class ComponentSchema;

// Carries scenery toward -z at a steady speed during a run and puts it back at startPosition once it
// passes resetPosition, so a few objects make an endless stream.
class PlatformFlowBackward final : public Behaviour
{
  public:
    static void describe(ComponentSchema<PlatformFlowBackward>& schema);
    DS_COMPONENT_NAME(PlatformFlowBackward)

    // Moves the object one physics step along its back axis, and wraps it round.
    void onPhysicsStep(float dt) override;

  private:
    float objectSpeed = 9.0f;      // units per second of game time, along the object's back axis
    float resetPosition = -100.0f; // local z at or below which the object is put back
    float startPosition = 135.0f;  // world z it is put back to
};
} // namespace deepshaft
