// Every setting the game keeps in settings.json, with its default: the one list to add a setting to.
#pragma once
#include "persistence/Settings.h"

namespace deepshaft::settings
{
// The phone buzzes on a death and on a meter running low.
inline constexpr BoolSetting kVibration{"vibration", true};
// The first-run guides the player has seen, by name.
inline constexpr WordsSetting kGuidesSeen{"guidesSeen"};
// How finely the game draws; "auto" lets the game pick from how fast frames go.
inline const ChoiceSetting kGraphics{"graphics", "auto", {"auto", "low", "medium", "high"}};
// The level "auto" last settled on on this device, where the next start begins; Medium the first time.
inline const ChoiceSetting kAutoQuality{"autoQuality", "medium", {"low", "medium", "high"}};
// The ghost of the best run shows in the shaft.
inline constexpr BoolSetting kGhost{"ghost", true};
} // namespace deepshaft::settings
