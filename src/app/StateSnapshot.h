// The `state` line of scripted runs: the game-flow flags, the player's meters and progress, the active
// panels and banners and the label texts, as one JSON object.
#pragma once
#include <string>

namespace deepshaft
{
class Scene;
std::string stateSnapshot(Scene& scene);
// The same moment in one line for people: the phase, the depth, health and the three meters.
std::string stateSummary(Scene& scene);
} // namespace deepshaft
