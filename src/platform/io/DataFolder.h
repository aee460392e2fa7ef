// The persistent data folder: the one place the game keeps files between runs (the save file, the
// settings). Whole-file reads and atomic whole-file writes; no exceptions escape, every failure is a
// Result error. Writes the frame asks for go through the folder's writer (FileWriter), off the frame.
#pragma once
#include "platform/core/Result.h"
#include "platform/io/FileWriter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace deepshaft
{
// What sits at a path, following links: nothing (or a dangling link), a regular file, anything else
// (a folder, a named pipe, a device, a socket), which the game never opens, moves or replaces, or
// something that cannot be told (a folder on the way that may not be searched, an I/O error), which the
// game leaves alone as well.
enum class FileKind
{
    Missing,
    Regular,
    Other,
    Unknown
};

// The start of a file: at most the bytes asked for, and how long the whole file is.
struct FilePrefix
{
    std::vector<std::uint8_t> bytes;
    std::uint64_t fileSize = 0;
};

class DataFolder
{
  public:
    // The folder's path as the platform hands it out (no trailing slash needed).
    explicit DataFolder(std::string path);
    // Every write handed to the writer is finished first.
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::string& path() const { return path_; }

    // Creates the folder and its parents when missing; an error when something else sits at the path or
    // the folder cannot be written.
    Result<void> ensureExists() const;

    // True when a file (not a folder) exists at the full path, following links.
    bool fileExists(const std::string& fullPath) const;

    // What sits at the full path, following links.
    FileKind fileKind(const std::string& fullPath) const;

    // Reads a whole regular file. A file longer than maxBytes is an error, so outside files never make a
    // large buffer; anything but a regular file is an error too, found without blocking on it.
    Result<std::vector<std::uint8_t>> readWhole(const std::string& fullPath, std::size_t maxBytes) const;
    // Reads the first maxBytes bytes of a regular file (all of a shorter one), never refusing it for its
    // length; anything but a regular file is an error, found without blocking on it.
    Result<FilePrefix> readPrefix(const std::string& fullPath, std::size_t maxBytes) const;

    // Replaces the file's content in one step: writes a temporary file next to the target, flushes it to
    // the disk and renames it over the target. A crash part-way leaves the previous content in place.
    // This waits on the disk: the game calls it from the writer's jobs, not from a frame.
    Result<void> writeWholeAtomic(const std::string& fullPath, std::span<const std::uint8_t> bytes) const;
    // The same, asking `stillWanted` once the new content is on the disk, just before it replaces the old:
    // when it says no (another program changed the file meanwhile, say), the old content stays, nothing
    // is left behind and the answer is false.
    Result<bool> writeWholeAtomicIf(const std::string& fullPath, std::span<const std::uint8_t> bytes,
                                    const std::function<bool()>& stillWanted) const;

    // Hands file work to the folder's writer: it runs after all work handed over before, off the frame,
    // and what it returns runs on the game's thread when finished work is collected (see FileWriter).
    void queueJob(FileWriter::Job job) const;
    // Hands over an atomic whole-file write (writeWholeAtomic) of `bytes` to `fullPath`; `done`, when
    // given, gets its result on the game's thread.
    void queueWrite(std::string fullPath, std::vector<std::uint8_t> bytes,
                    std::function<void(const Result<void>&)> done = {}) const;
    // Waits until every write handed over so far is on the disk, then runs what they left, in order.
    // Quitting, pausing, a page going hidden and every read of a file the game writes wait so.
    void finishWrites() const;
    // Runs what the writes finished so far left, without waiting for the others (once a frame).
    void collectWrites() const;
    // Writes handed over and not finished yet.
    std::size_t writesWaiting() const;

    // Deletes the folder with everything in it and creates it again, empty. Refuses, deleting nothing,
    // when the path is empty, ".", "..", the file-system root, the home folder or any folder holding
    // the home folder or the current working folder.
    Result<void> removeAndRecreate() const;

    // The names of the entries in the folder, in no particular order; empty when it cannot be listed.
    std::vector<std::string> entryNames() const;

    // Renames a file of this folder to a name that is free; an error, touching nothing, when the new
    // name is taken.
    Result<void> moveToFreeName(const std::string& fromPath, const std::string& toPath) const;

    // Deletes one regular file.
    Result<void> removeFile(const std::string& fullPath) const;

    // Deletes the temporary files that writes interrupted by a crash or a kill left behind
    // ("<file>.tmp-<pid>-<n>" of a process that has ended), only for the files `isOwn` names, sparing those
    // of a game still running on the same folder and every other program's. Returns how many went.
    std::size_t removeStaleTemporaries(const std::function<bool(const std::string& fileName)>& isOwn) const;

    // Whether the folder could be opened at start-up. When it could not, the game plays on and saves
    // nothing (see the runtime).
    bool usable() const { return usable_; }
    void setUnusable(std::string reason)
    {
        usable_ = false;
        unusableReason_ = std::move(reason);
    }

    // A failure that repeats on every periodic write of a file (a full disk, a pipe where the file
    // belongs) is told once: true when `failure` differs from the one told last for `fullPath`; a write of
    // it that works forgets it. Called on the game's thread only.
    // `reason` is the failure in words for the player (problem()); the failure itself when empty.
    bool isNewFailure(const std::string& fullPath, const std::string& failure, const std::string& reason = {}) const;
    void forgetFailure(const std::string& fullPath) const { failures_.erase(fullPath); }
    // The failure told last for the file, empty while its writes work.
    std::string failure(const std::string& fullPath) const;
    // Why files cannot be saved now, empty while they can: the reason the folder could not be opened at
    // start-up, or else a failure still standing for one of its files.
    std::string problem() const;
    // The same bookkeeping for a note that is worth telling once while it repeats.
    bool isNewNote(const std::string& fullPath, const std::string& note) const;

    // Called after each change the folder makes to its files (a write, a clear), for a platform that keeps
    // them elsewhere too (the browser copies the folder to its database), on the thread that made the
    // change (the page has only one). None by default.
    void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

  private:
    void notifyChanged() const
    {
        if (changed_)
            changed_();
    }

    std::string path_;
    bool usable_ = true;
    std::string unusableReason_;
    struct Failure
    {
        std::string told;
        std::string reason;
    };
    mutable std::map<std::string, Failure> failures_;
    mutable std::map<std::string, std::string> notes_;
    std::function<void()> changed_;
    // Last, so it goes first: its jobs use the members above.
    std::unique_ptr<FileWriter> writer_;
};
} // namespace deepshaft
