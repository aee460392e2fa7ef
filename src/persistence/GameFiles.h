// The files the game itself keeps in its data folder, by name: what start-up may clean up after.
#pragma once
#include "persistence/Settings.h"

#include <string>

namespace deepshaft
{
inline bool isGameFile(const std::string& name)
{
    constexpr const char* kReplayEnd = ".replay";
    const std::size_t replayEnd = std::char_traits<char>::length(kReplayEnd);
    // best.ghost: where the best run's character was, kept beside best.replay for its ghost.
    return name == "game.data" || name == Settings::kFileName || name == "best.ghost" ||
           (name.size() > replayEnd && name.compare(name.size() - replayEnd, replayEnd, kReplayEnd) == 0);
}
} // namespace deepshaft
