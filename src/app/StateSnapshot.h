// The `state` line of scripted runs: the game-flow flags, the player's meters and progress, the active
// panels and banners and the label texts, as one JSON object.
#pragma once
#include <string>

namespace deepshaft
{
class Scene;
std::string stateSnapshot(Scene& scene);
} // namespace deepshaft
