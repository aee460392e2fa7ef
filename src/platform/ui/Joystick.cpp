#include "platform/ui/Joystick.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace deepshaft
{
void Joystick::describe(ComponentSchema<Joystick>& schema)
{
    schema.field("handleRange", &Joystick::handleRange);
    schema.field("deadZone", &Joystick::deadZone);
    schema.field("handle", &Joystick::handle);
    schema.field("sectors", &Joystick::sectors);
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

    // 3. The direction snaps to its sector; the length is kept.
    if (sectors >= 2 && pointerId_ != unsnappedPointer_)
        in = snap(in, sectors, sector_);
    else
        sector_ = -1;

    // 4. Small deflections of one axis do not steer along it.
    if (std::abs(in.x) < deadZone)
        in.x = 0.0f;
    if (std::abs(in.y) < deadZone)
        in.y = 0.0f;

    input_ = in;
    moveHandle();
}

glm::vec2 Joystick::snap(glm::vec2 in, int sectors, int& sector)
{
    const float length = glm::length(in);
    if (!(length > 0.0f) || sectors < 2)
    {
        sector = -1;
        return {0.0f, 0.0f};
    }
    constexpr float kTwoPi = 6.28318530718f;
    const float step = kTwoPi / static_cast<float>(sectors);
    float angle = std::atan2(in.y, in.x);
    if (angle < 0.0f)
        angle += kTwoPi;
    // The held sector stays while the thumb is within its half width plus the hold margin.
    bool keep = false;
    if (sector >= 0 && sector < sectors)
    {
        float off = std::abs(angle - static_cast<float>(sector) * step);
        off = std::min(off, kTwoPi - off);
        keep = off <= step * 0.5f + glm::radians(kSectorHoldDegrees);
    }
    if (!keep)
        sector = static_cast<int>(std::lround(angle / step)) % sectors;
    const float snapped = static_cast<float>(sector) * step;
    glm::vec2 out{std::cos(snapped), std::sin(snapped)};
    // Along an axis the other axis is exactly 0, not a rounding error the rules would read as a push.
    if (std::abs(out.x) < 1e-6f)
        out.x = 0.0f;
    if (std::abs(out.y) < 1e-6f)
        out.y = 0.0f;
    return out * length;
}

void Joystick::release()
{
    held_ = false;
    input_ = {0.0f, 0.0f};
    sector_ = -1;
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
