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

// The player's history, the "stats" block, updated when a run ends (replay/RunHistory.h).
inline constexpr IntSetting kRunsPlayed{"stats.runs", 0, 0, 1'000'000'000};
inline constexpr NumberSetting kTotalDepthKm{"stats.totalKm", 0.0, 0.0, 1e12};
// The deepest depth a run reached while in each level, km, index 0 for the stretch above level 1.
inline constexpr NumbersSetting kDeepestPerLevel{"stats.deepestPerLevel", 0.0, 1e9, 14};
// The depths of the last runs, km, oldest first.
inline constexpr NumbersSetting kLastRuns{"stats.lastRuns", 0.0, 1e9, 20};
// Deaths by cause, in the order of the causes' words.
inline constexpr IntSetting kDeathsBy[] = {{"stats.deaths.resource1", 0, 0, 1'000'000'000},
                                           {"stats.deaths.resource2", 0, 0, 1'000'000'000},
                                           {"stats.deaths.resource3", 0, 0, 1'000'000'000},
                                           {"stats.deaths.blade", 0, 0, 1'000'000'000},
                                           {"stats.deaths.fireball", 0, 0, 1'000'000'000}};
} // namespace deepshaft::settings
