/*
 * Adds user-interface component classes to the registry passed in, each paired with a name, and
 * keeps no state of its own.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/ComponentSchema.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace deepshaft
{
void registerUiComponents(ComponentRegistry& registry)
{
    // Scene data refers to components by these strings, so changing one breaks the match with
    // existing scenes.
    registry.add<Widget>("Widget");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<LayoutElement>("LayoutElement");
    registry.add<Button>("Button");
    registry.add<Slider>("Slider");
    registry.add<Joystick>("Joystick");
    registry.add<EventTrigger>("EventTrigger");
}
} // namespace deepshaft
