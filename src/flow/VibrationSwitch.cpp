/*
 * Keeps Haptics and the two icons in step with the stored vibration setting. Start-up, each frame
 * and a press all end in apply, which reads the setting again and holds no copy. The frame step
 * therefore also picks up a change made through SettingsPanel.
 */
#include "flow/VibrationSwitch.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/haptics/Haptics.h"

#include "persistence/SettingKeys.h"

namespace deepshaft
{
void VibrationSwitch::describe(ComponentSchema<VibrationSwitch>& schema)
{
    schema.field("onIcon", &VibrationSwitch::onIcon)
        .field("offIcon", &VibrationSwitch::offIcon)
        .operation("Toggle", &VibrationSwitch::Toggle);
}

void VibrationSwitch::onStart()
{
    apply();
}

void VibrationSwitch::onFrame()
{
    apply();
}

void VibrationSwitch::Toggle()
{
    Settings& settings = scene().system<Settings>();
    settings.set(settings::kVibration, !settings.get(settings::kVibration));
    apply();
}

void VibrationSwitch::apply()
{
    const bool on = scene().system<Settings>().get(settings::kVibration);
    scene().system<Haptics>().setEnabled(on);
    // An icon is switched only when its state differs, so a frame without a change makes no
    // setActive call.
    if (onIcon && onIcon.activeSelf() != on)
        onIcon.setActive(on);
    if (offIcon && offIcon.activeSelf() == on)
        offIcon.setActive(!on);
}
} // namespace deepshaft
