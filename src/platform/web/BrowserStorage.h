// The data folder of the page: a folder of the in-memory file system backed by the browser's IndexedDB
// (IDBFS), so the save file outlives a reload. The game reads and writes it with the same file code
// as on desktop; the folder is filled from the database before the game starts, and each change is
// written back to it (BrowserStorage.js).
//
// The database may go away under the page (cleared storage closes it) and other tabs of the game write
// to it too: a write that fails opens the database again and tries once more, then again while it keeps
// failing, and the data folder's notice says progress is not being kept until a write lands; a file
// another tab stored meanwhile is merged into ours before ours replaces it.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace deepshaft
{
class DataFolder;
class EngineLog;

class BrowserStorage
{
  public:
    // The folder the game uses: inside the mounted one, so clearing it never removes the mount itself.
    static constexpr const char* kMountPoint = "/persistent";
    static constexpr const char* kDataFolder = "/persistent/deepshaft";

    // Mounts the folder and fills it from the database, then calls `done` with an empty error, or with
    // the reason the browser refused (private windows may have no database): the folder then still
    // works for this visit, and its writes keep trying the database.
    static void load(std::function<void(const std::string& error)> done);

    // Merges the bytes another tab stored for a file of the folder into ours (the file's full path, their
    // bytes); true when it wrote our file anew. Files without a merger are written over theirs.
    using Merger = std::function<bool(const std::string& path, std::span<const std::uint8_t> theirs)>;
    // From now on, writes that fail and the first one that lands again are told to the folder, under
    // kMountPoint (the player's notice, one error line while the reason stays the same), as is a load that
    // failed; `merge` takes in other tabs' files. Both must outlive the page's writes.
    static void follow(const DataFolder& folder, EngineLog& log, Merger merge);

    // Writes the folder's changes to the database. Calls made while a write is running are joined into
    // one more write after it, so the database always ends with the latest files.
    static void flush();
    // Writes finished since the page opened (for the page's own checks).
    static int flushesDone();
    // Every change of the folder is in the database: no write under way or waiting, and the last one landed.
    static bool allWritten();
};
} // namespace deepshaft
