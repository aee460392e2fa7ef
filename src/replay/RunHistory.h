// The player's history, kept in the "stats" block of settings.json: runs played, the depth of all of them
// together, the deepest depth reached in each level, deaths by cause and the last runs' depths. A run counts
// when it ends (it began at its first input), as its recording is kept, and the block reaches the file in one
// write through the settings' writer. A watched replay plays in a folder of its own, so it never counts.
#pragma once
#include "replay/Replay.h"

#include <array>
#include <cstdint>
#include <vector>

namespace deepshaft
{
class Settings;

struct RunHistory
{
    static constexpr int kLevels = 14;   // the stretch above level 1, then levels 1 to 13
    static constexpr int kLastRuns = 20; // depths kept for the chart
    static constexpr int kCauses = 5;    // resource1, resource2, resource3, blade, fireball

    std::int64_t runs = 0;
    double totalKm = 0.0;
    std::vector<double> deepestPerLevel; // km, by level; shorter when the deepest levels were never reached
    std::array<std::int64_t, kCauses> deaths{};
    std::vector<double> lastRuns; // km, oldest first

    static RunHistory read(const Settings& settings);
    // Adds a run that reached `depthKm` (positive below the start) and ended by `end`.
    static void addRun(Settings& settings, float depthKm, ReplayEnd end);
};

// The level a depth lies in (0 above level 1, then 1 to 13), as the level banners count them.
int levelAtDepth(float depthKm);
} // namespace deepshaft
