/*
 * Turns taps on the settings controls into stored choices and rebuilds the labels from the store.
 * The two toggles and NextGraphics write through Settings first and then call showValues, which
 * reads the values back, so a label follows what is stored and not the tap itself. The panel
 * caches no choice of its own. Vibration alone has a further step, applyVibration, which passes
 * the choice on to Haptics.
 */
#include "flow/SettingsPanel.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Text.h"

#include "persistence/SettingKeys.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace deepshaft
{
namespace
{
void setLabel(SceneObject object, const std::string& text)
{
    // An object without a Text component is passed over, so the remaining labels are still
    // written.
    if (Text* label = object.component<Text>())
        label->text = text;
}

std::string onOff(bool on)
{
    return on ? "On" : "Off";
}

// "medium" -> "Medium"
std::string shown(std::string word)
{
    // toupper is undefined for a negative char, hence the cast to unsigned char first.
    if (!word.empty())
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}
} // namespace

void SettingsPanel::describe(ComponentSchema<SettingsPanel>& schema)
{
    schema.field("panel", &SettingsPanel::panel)
        .field("menu", &SettingsPanel::menu)
        .field("vibrationText", &SettingsPanel::vibrationText)
        .field("ghostText", &SettingsPanel::ghostText)
        .field("graphicsText", &SettingsPanel::graphicsText)
        .operation("Open", &SettingsPanel::Open)
        .operation("Close", &SettingsPanel::Close)
        .operation("ToggleVibration", &SettingsPanel::ToggleVibration)
        .operation("ToggleGhost", &SettingsPanel::ToggleGhost)
        .operation("NextGraphics", &SettingsPanel::NextGraphics);
}

Settings* SettingsPanel::settings() const
{
    return scene().findSystem<Settings>();
}

void SettingsPanel::onCreate()
{
    showValues();
    applyVibration();
}

void SettingsPanel::Open()
{
    // Read afresh on opening, because VibrationSwitch writes the same vibration setting without
    // updating this label.
    showValues();
    menu.setActive(false);
    panel.setActive(true);
}

void SettingsPanel::Close()
{
    panel.setActive(false);
    menu.setActive(true);
}

void SettingsPanel::ToggleVibration()
{
    if (Settings* s = settings())
        s->set(settings::kVibration, !s->get(settings::kVibration));
    showValues();
    // Must follow the set above, since it reads the choice from the store and takes no argument.
    applyVibration();
}

void SettingsPanel::ToggleGhost()
{
    if (Settings* s = settings())
        s->set(settings::kGhost, !s->get(settings::kGhost));
    showValues();
}

void SettingsPanel::NextGraphics()
{
    if (Settings* s = settings())
    {
        const std::vector<std::string> words(settings::kGraphics.words.begin(), settings::kGraphics.words.end());
        const auto at = std::find(words.begin(), words.end(), s->get(settings::kGraphics));
        // The remainder wraps the last word to the first: with four words, index 3 gives (3 + 1) %
        // 4 = 0. A stored word that is not in the list restarts at index 0.
        const std::size_t next =
            at == words.end() ? 0 : (static_cast<std::size_t>(at - words.begin()) + 1) % words.size();
        s->set(settings::kGraphics, words[next]);
    }
    showValues();
}

void SettingsPanel::applyVibration()
{
    const Settings* s = settings();
    // Without Settings the fallback is still sent, so the buzzes agree with the label.
    if (Haptics* haptics = scene().findSystem<Haptics>())
        haptics->setEnabled(s != nullptr ? s->get(settings::kVibration) : settings::kVibration.fallback);
}

void SettingsPanel::showValues()
{
    const Settings* s = settings();
    setLabel(vibrationText,
             "Vibration: " + onOff(s != nullptr ? s->get(settings::kVibration) : settings::kVibration.fallback));
    setLabel(ghostText, "Ghost: " + onOff(s != nullptr ? s->get(settings::kGhost) : settings::kGhost.fallback));
    setLabel(graphicsText, "Graphics: " + shown(s != nullptr ? s->get(settings::kGraphics)
                                                             : std::string(settings::kGraphics.fallback)));
}
} // namespace deepshaft
