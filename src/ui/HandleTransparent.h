// Fader of the on-screen joystick: the stick and its frame (the second child) go faint on the control's
// events and come back to a soft 0.7 opacity.
#pragma once
#include "ui/ControlFader.h"

namespace deepshaft
{
template <class T> class ComponentSchema;

class HandleTransparent final : public ControlFader
{
  public:
    HandleTransparent() : ControlFader(1, 0.7f) {}
    static void describe(ComponentSchema<HandleTransparent>& schema);
    DS_COMPONENT_NAME(HandleTransparent)
};
} // namespace deepshaft
