#include "platform/ui/Joystick.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include <cmath>

namespace deepshaft
{
void Joystick::describe(ComponentSchema<Joystick>& schema)
{
    schema.field("handleRange", &Joystick::handleRange);
    schema.field("deadZone", &Joystick::deadZone);
    schema.field("handle", &Joystick::handle);
}

void Joystick::onAttach()
{
    scene().system<UiSystem>().addJoystick(this);
}

void Joystick::onDetach()
{
    scene().system<UiSystem>().removeJoystick(this);
}

void Joystick::press(int pointerId, glm::vec2 screenPoint)
{
    held_ = true;
    pointerId_ = pointerId;
    drag(screenPoint);
}

void Joystick::drag(glm::vec2 screenPoint)
{
    if (!held_)
        return;
    const Widget* pad = Widget::on(boundNode());
    if (pad == nullptr)
        return;

    // 1. Offset from the pad's centre in units of its radius (per axis) times the handle range.
    const UiRect rect = pad->screenRect();
    const glm::vec2 reach = rect.size() * 0.5f * handleRange;
    if (!(reach.x > 0.0f) || !(reach.y > 0.0f))
        return;
    glm::vec2 in = (screenPoint - rect.center()) / reach;

    // 2. Beyond the rim the stick stays on the rim: the direction is kept, the length clamped to 1.
    const float length = glm::length(in);
    if (length > 1.0f)
        in /= length;

    // 3. Small deflections of one axis do not steer along it.
    if (std::abs(in.x) < deadZone)
        in.x = 0.0f;
    if (std::abs(in.y) < deadZone)
        in.y = 0.0f;

    input_ = in;
    moveHandle();
}

void Joystick::release()
{
    held_ = false;
    input_ = {0.0f, 0.0f};
    moveHandle();
}

void Joystick::moveHandle()
{
    Widget* knob = Widget::on(handle.node());
    const Widget* pad = Widget::on(boundNode());
    if (knob == nullptr || pad == nullptr)
        return;
    // Handle offset in reference pixels, so it matches the pad's own layout size.
    const glm::vec2 reach = pad->layoutRect().size() * 0.5f * handleRange;
    knob->anchoredPosition = input_ * reach;
}
} // namespace deepshaft
