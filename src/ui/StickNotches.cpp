/*
 * Follows the stick each frame and recolours the ring only when the lit notch changes, with lit_
 * remembering the last one drawn.
 */
#include "ui/StickNotches.h"

#include "platform/core/ComponentSchema.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"

namespace deepshaft
{
void StickNotches::describe(ComponentSchema<StickNotches>& schema)
{
    schema.field("stick", &StickNotches::stick)
        .field("notches", &StickNotches::notches)
        .field("litColor", &StickNotches::litColor)
        .field("dimColor", &StickNotches::dimColor);
}

void StickNotches::onStart()
{
    // No index equals -1, so this dims every notch.
    light(-1);
}

void StickNotches::onFrame()
{
    const Joystick* joystick = stick.get();
    int notch = -1;
    // The sector serves as an index into notches, so the two counts must agree; otherwise, or with
    // the stick released, no notch is lit.
    if (joystick != nullptr && joystick->held() && joystick->sectors == static_cast<int>(notches.size()))
        notch = joystick->sector();
    if (notch != lit_)
        light(notch);
}

void StickNotches::light(int notch)
{
    lit_ = notch;
    for (std::size_t i = 0; i < notches.size(); ++i)
        if (Image* image = notches[i] ? notches[i].component<Image>() : nullptr)
            image->color = static_cast<int>(i) == notch ? litColor : dimColor;
}
} // namespace deepshaft
