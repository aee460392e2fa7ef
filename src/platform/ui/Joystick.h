// The on-screen stick: a finger pressed on it steers by its offset from the stick's centre, the
// handle child follows the finger, and letting go centres it. It keeps the finger that pressed it
// wherever that finger then moves, so steering does not stop when the thumb slides off the pad.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

namespace deepshaft
{
template <class T> class ComponentSchema;

class Joystick final : public Component
{
  public:
    float handleRange = 1.0f; // full deflection at this many stick radii from the centre
    float deadZone = 0.0f;    // axis values below this (0..1) count as 0
    SceneObject handle;       // child widget moved to follow the thumb; none: nothing moves

    static void describe(ComponentSchema<Joystick>& schema);
    DS_COMPONENT_NAME(Joystick)
    bool takesPointers() const override { return true; }
    void onAttach() override;
    void onDetach() override;

    // Steering axes, -1..1 each, together within the unit circle; 0, 0 while not held.
    float horizontal() const { return input_.x; }
    float vertical() const { return input_.y; }
    glm::vec2 direction() const { return input_; }
    bool held() const { return held_; }
    int heldPointer() const { return pointerId_; }

    // UiSystem use: a pointer pressed on the stick, moved while holding it, or let go.
    void press(int pointerId, glm::vec2 screenPoint);
    void drag(glm::vec2 screenPoint);
    void release();

  private:
    void moveHandle();

    glm::vec2 input_{0.0f};
    bool held_ = false;
    int pointerId_ = 0;
};
} // namespace deepshaft
