// The persistent data folder: the one place the game keeps files between runs (the save file).
// Whole-file reads and atomic whole-file writes; no exceptions escape, every failure is a Result error.
#pragma once
#include "platform/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace deepshaft
{
class DataFolder
{
  public:
    // The folder's path as the platform hands it out (no trailing slash needed).
    explicit DataFolder(std::string path);

    const std::string& path() const { return path_; }

    // Creates the folder and its parents when missing; an error when something else sits at the path.
    Result<void> ensureExists() const;

    // True when a file (not a folder) exists at the full path, following links.
    bool fileExists(const std::string& fullPath) const;

    // Reads a whole file. A file longer than maxBytes is an error, so outside files never make a large buffer.
    Result<std::vector<std::uint8_t>> readWhole(const std::string& fullPath, std::size_t maxBytes) const;

    // Replaces the file's content in one step: writes a temporary file next to the target, flushes it to
    // the disk and renames it over the target. A crash part-way leaves the previous content in place.
    Result<void> writeWholeAtomic(const std::string& fullPath, std::span<const std::uint8_t> bytes) const;

    // Deletes the folder with everything in it and creates it again, empty. Refuses, deleting nothing,
    // when the path is empty, ".", "..", the file-system root, the home folder or any folder holding
    // the home folder or the current working folder.
    Result<void> removeAndRecreate() const;

  private:
    std::string path_;
};
} // namespace deepshaft
