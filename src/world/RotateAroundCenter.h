// Scenery that circles a centre object and spins about its own up axis, in menus too.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace deepshaft
{
template <class T> class ComponentSchema;

// Orbits the object about the vertical line through `target` and spins it about its own up axis,
// every physics step from the start of the scene. The sign of the speeds picks the direction.
class RotateAroundCenter final : public Behaviour
{
  public:
    static void describe(ComponentSchema<RotateAroundCenter>& schema);
    DS_COMPONENT_NAME(RotateAroundCenter)

    SceneObject target;         // the centre; the orbit turns about the vertical line through it
    float speed = 0.0f;         // orbit speed, degrees per second of game time
    float rotationSpeed = 0.0f; // spin about the object's own up axis, degrees per second of game time

    // One step of orbit, then one step of spin.
    void onPhysicsStep(float dt) override;
};
} // namespace deepshaft
