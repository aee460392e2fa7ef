// Fader of the jump button: the button and its frame (the first child) go faint on the control's events
// and come back fully opaque.
#pragma once
#include "ui/ControlFader.h"

namespace deepshaft
{
template <class T> class ComponentSchema;

class JumpButtonTransparent final : public ControlFader
{
  public:
    JumpButtonTransparent() : ControlFader(0, 1.0f) {}
    static void describe(ComponentSchema<JumpButtonTransparent>& schema);
    DS_COMPONENT_NAME(JumpButtonTransparent)
};
} // namespace deepshaft
