// What the recorder and the playback read of a run in the scene: whether the player has taken control, how the
// run ended, how deep it is, and a check word of the character's state that tells two runs apart.
#pragma once
#include "replay/Replay.h"

#include <cstdint>
#include <optional>

namespace deepshaft
{
class Scene;

// The player has taken control of a run that is not over yet.
bool runInProgress();
// The run is over (the character died); how, when it is.
std::optional<ReplayEnd> runDeathCause();
// The depth reached now, in km, positive below the start.
float runDepthKm();
// A fold of the character's position, velocity, meters and depth and the game clock.
std::uint16_t runCheckWord(Scene& scene);
} // namespace deepshaft
