/*
 * Registers the same two operation names as the joystick's fader, bound here to the jump button's
 * own type.
 */
#include "ui/JumpButtonTransparent.h"

#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
void JumpButtonTransparent::describe(ComponentSchema<JumpButtonTransparent>& schema)
{
    schema.operation("toggleHandleTransparent", &JumpButtonTransparent::toggleHandleTransparent)
        .operation("toggleHandleNormal", &JumpButtonTransparent::toggleHandleNormal);
}
} // namespace deepshaft
