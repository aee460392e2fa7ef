// The vibration switch beside the sound switch: it keeps the player's choice in the settings
// (`vibration`, on by default) and turns the device's buzzes on or off to match, showing which.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace deepshaft
{
template <class T> class ComponentSchema;

class VibrationSwitch final : public Behaviour
{
  public:
    static void describe(ComponentSchema<VibrationSwitch>& schema);
    DS_COMPONENT_NAME(VibrationSwitch)

    SceneObject onIcon;  // shown while buzzes are on
    SceneObject offIcon; // shown while they are off

    void onStart() override;
    void onFrame() override;
    // The switch pressed: the other choice, kept in the settings.
    void Toggle();

  private:
    void apply();
};
} // namespace deepshaft
