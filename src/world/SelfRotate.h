// Scenery that spins about its own z axis, in menus too.
#pragma once
#include "platform/core/Behaviour.h"

namespace deepshaft
{
template <class T> class ComponentSchema;

// Spins the object about its own z axis every physics step (blades, wheels).
class SelfRotate final : public Behaviour
{
  public:
    static void describe(ComponentSchema<SelfRotate>& schema);
    DS_COMPONENT_NAME(SelfRotate)

    float rotationSpeed = 0.0f; // degrees per second of game time about the object's own z axis

    void onPhysicsStep(float dt) override;
};
} // namespace deepshaft
