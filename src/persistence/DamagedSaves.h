// Save files that no longer decode are kept beside the save, never written over: before the first save
// over one, it is renamed "game.data.damaged-N" (N one more than the highest kept so far), and only the
// newest few are kept.
#pragma once
#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"

#include <cstddef>
#include <string>

namespace deepshaft
{
constexpr std::size_t kKeptDamagedSaves = 5;

// Moves the damaged file at savePath aside, logging one line naming its new path, and deletes the oldest
// kept ones past kKeptDamagedSaves. False (with an error line) when it could not be moved: the caller
// must then leave the file alone.
bool keepDamagedSave(const DataFolder& folder, const std::string& savePath, EngineLog& log);
} // namespace deepshaft
