#include "player/FixedTouchField.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"

namespace deepshaft
{
void FixedTouchField::describe(ComponentSchema<FixedTouchField>& /*schema*/)
{
    // Nothing to set: the field's state comes only from the pointers that touch it.
}

void FixedTouchField::onPointerDown(const PointerEvent& event)
{
    Pressed = true;
    PointerId = event.pointerId;
    PointerOld = event.position;
}

void FixedTouchField::onPointerUp(const PointerEvent& /*event*/)
{
    // The id and the last position stay: only the pressed state ends.
    Pressed = false;
}

void FixedTouchField::onFrame()
{
    // 1. Nothing pressed: no turning.
    if (!Pressed)
    {
        TouchDist = glm::vec2(0.0f);
        return;
    }

    // 2-3. The pressed touch, found by using its id as an index into the current touch list; the mouse
    // position for a mouse press or when the list is shorter than that.
    const InputState& input = scene().input();
    glm::vec2 p = input.mousePosition;
    if (PointerId >= 0 && PointerId < static_cast<int>(input.touches.size()))
        p = input.touches[static_cast<std::size_t>(PointerId)].position;

    // 4. The movement since the last sample.
    TouchDist = p - PointerOld;
    PointerOld = p;
}
} // namespace deepshaft
