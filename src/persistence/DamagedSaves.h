// Files that no longer decode are kept beside the one the game writes, never written over: before the
// first write over one, it is renamed "<file>.damaged-N" ("game.data.damaged-N", N one more than the
// highest kept so far, the lowest free one past a bound), and only the newest few are kept.
#pragma once
#include "platform/io/DataFolder.h"

#include "persistence/WriteReport.h"

#include <cstddef>
#include <string>

namespace deepshaft
{
constexpr std::size_t kKeptDamagedSaves = 5;
// The highest N given; a copy past it takes the lowest free number instead, so numbering never wraps.
constexpr unsigned long kLargestDamagedNumber = 999999;

// Moves the damaged file at savePath aside, reporting one line naming its new path, and deletes the
// oldest kept ones past kKeptDamagedSaves. False (with the report's failure set) when it could not be
// moved: the caller must then leave the file alone. `kind` names the file in the lines ("save file",
// "settings file"). Disk work: runs on the folder's writer, or before the first frame.
bool keepDamagedFile(const DataFolder& folder, const std::string& savePath, const std::string& kind,
                     WriteReport& report);
} // namespace deepshaft
