// The touch-look field: an invisible screen area that turns the camera. A finger (or the mouse) pressed
// on it reports how far it moved in each frame, in screen pixels, until it is lifted.
#pragma once
#include "platform/core/Behaviour.h"

#include <glm/glm.hpp>

namespace deepshaft
{
template <class T> class ComponentSchema;

class FixedTouchField final : public Behaviour
{
  public:
    static void describe(ComponentSchema<FixedTouchField>& schema);
    DS_COMPONENT_NAME(FixedTouchField)

    // Set by the field itself, never by scene data.
    glm::vec2 TouchDist{0.0f};  // pixels the pointer moved during the last frame; zero while not pressed
    glm::vec2 PointerOld{0.0f}; // pixels, the pointer's position when last sampled
    int PointerId = 0;          // the pointer pressed on the field: touches 0 and up, the mouse negative
    bool Pressed = false;       // a pointer is down on the field

    // A finger or the mouse goes down on the field: it starts following that pointer.
    void onPointerDown(const PointerEvent& event) override;
    // The pointer is lifted: the turning stops from the next frame on.
    void onPointerUp(const PointerEvent& event) override;
    // Samples the pressed pointer's movement since the last frame.
    void onFrame() override;
};
} // namespace deepshaft
