// The settings panel reached from the main menu: the switches settings.json keeps (vibration, the ghost of
// the best run, the graphics choice), each a button whose label says its value; a tap changes it and the
// change is kept at once, and the vibration choice switches the device's buzzes too. The window and the page
// show the same panel. Without the settings service (a scene run bare) the labels show the defaults and taps
// change nothing.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace deepshaft
{
template <class T> class ComponentSchema;
class Settings;

class SettingsPanel final : public Behaviour
{
  public:
    SceneObject panel;         // shown while the settings are open
    SceneObject menu;          // the main menu, hidden meanwhile
    SceneObject vibrationText; // each switch's label, "Vibration: On"
    SceneObject ghostText;
    SceneObject graphicsText;

    static void describe(ComponentSchema<SettingsPanel>& schema);
    DS_COMPONENT_NAME(SettingsPanel)

    void onCreate() override;

    void Open();
    void Close();
    void ToggleVibration();
    void ToggleGhost();
    // Auto, Low, Medium, High, then Auto again.
    void NextGraphics();

  private:
    Settings* settings() const;
    void showValues();
    // The device's buzzes follow the vibration setting from the scene's start and after each tap.
    void applyVibration();
};
} // namespace deepshaft
