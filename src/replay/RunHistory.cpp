/*
 * Folds a finished run into the stored statistics. addRun loads the current values through read,
 * changes that copy and sets each entry back within one batch.
 */
#include "replay/RunHistory.h"

#include "persistence/SettingKeys.h"
#include "player/DepthRules.h"

#include <algorithm>

namespace deepshaft
{
int levelAtDepth(float depthKm)
{
    // Depth grows downwards while height falls, so 1.5 km becomes 1500 units below kStartHeight.
    return levelsBelow(kStartHeight - depthKm * 1000.0f);
}

RunHistory RunHistory::read(const Settings& settings)
{
    RunHistory h;
    h.runs = settings.get(settings::kRunsPlayed);
    h.totalKm = settings.get(settings::kTotalDepthKm);
    h.deepestPerLevel = settings.get(settings::kDeepestPerLevel);
    // The index is the ReplayEnd value addRun counts under, so kDeathsBy must keep that enum's
    // order.
    for (int cause = 0; cause < kCauses; ++cause)
        h.deaths[static_cast<std::size_t>(cause)] = settings.get(settings::kDeathsBy[cause]);
    h.lastRuns = settings.get(settings::kLastRuns);
    return h;
}

void RunHistory::addRun(Settings& settings, float depthKm, ReplayEnd end)
{
    const double depth = std::max(0.0, static_cast<double>(depthKm));
    RunHistory h = read(settings);
    // Named so that it lives until the function returns and spans every set below.
    const Settings::Batch oneWrite(settings);
    settings.set(settings::kRunsPlayed, std::min<std::int64_t>(h.runs + 1, settings::kRunsPlayed.max));
    settings.set(settings::kTotalDepthKm, std::min(h.totalKm + depth, settings::kTotalDepthKm.max));

    const auto level = static_cast<std::size_t>(std::clamp(levelAtDepth(static_cast<float>(depth)), 0, kLevels - 1));
    // Levels skipped on the way are filled with zero: reaching level 3 with one entry stored grows
    // the list to four.
    if (h.deepestPerLevel.size() <= level)
        h.deepestPerLevel.resize(level + 1, 0.0);
    h.deepestPerLevel[level] = std::max(h.deepestPerLevel[level], depth);
    settings.set(settings::kDeepestPerLevel, h.deepestPerLevel);

    const int cause = static_cast<int>(end);
    // An end outside the death causes adds no death, though the run still counts everywhere else.
    if (cause < kCauses)
        settings.set(settings::kDeathsBy[cause], std::min<std::int64_t>(h.deaths[static_cast<std::size_t>(cause)] + 1,
                                                                        settings::kDeathsBy[cause].max));

    h.lastRuns.push_back(std::min(depth, settings::kLastRuns.max));
    settings.set(settings::kLastRuns, h.lastRuns);
}
} // namespace deepshaft
