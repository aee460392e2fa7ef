// The data folder of the page: a folder of the in-memory file system backed by the browser's IndexedDB
// (IDBFS), so the save file outlives a reload. The game reads and writes it with the same file code
// as on desktop; the folder is filled from the database before the game starts, and each change is
// written back to it.
#pragma once
#include <functional>
#include <string>

namespace deepshaft
{
class BrowserStorage
{
  public:
    // The folder the game uses: inside the mounted one, so clearing it never removes the mount itself.
    static constexpr const char* kMountPoint = "/persistent";
    static constexpr const char* kDataFolder = "/persistent/deepshaft";

    // Mounts the folder and fills it from the database, then calls `done` with an empty error, or with
    // the reason the browser refused (private windows may have no database): the folder then still
    // works for this visit, only without keeping anything.
    static void load(std::function<void(const std::string& error)> done);

    // Writes the folder's current files to the database. Calls made while a write is running are
    // joined into one more write after it, so the database always ends with the latest files.
    static void flush();
    // Writes finished since the page opened (for the page's own checks).
    static int flushesDone();
};
} // namespace deepshaft
