#include "persistence/SaveSystem.h"

#include "persistence/DamagedSaves.h"
#include "persistence/SaveFileFormat.h"
#include "persistence/WriteReport.h"

namespace deepshaft
{
namespace
{
// Far above any save stream: a save is read up to its end record within this many bytes, and whatever
// follows is ignored, however long the file is.
constexpr std::size_t kMaxSaveFileBytes = 64 * 1024;
// Tries at fitting a save in between the writes of another copy of the game before writing it anyway.
constexpr int kMergeTries = 3;

// The unlock flags, for taking the union of two records.
constexpr bool PlayerData::*kUnlocks[] = {
    &PlayerData::pirateUnlocked,      &PlayerData::santaUnlocked,  &PlayerData::hipsterUnlocked,
    &PlayerData::wizardUnlocked,      &PlayerData::cowboyUnlocked, &PlayerData::vikingUnlocked,
    &PlayerData::doctorUnlocked,      &PlayerData::sumoUnlocked,   &PlayerData::astronautUnlocked,
    &PlayerData::agile_coachUnlocked, &PlayerData::ninjaUnlocked};

constexpr const char* kMergedNote =
    "Save merged with the progress of another copy of the game: the deeper record and every unlock kept";

// Ours with what another copy of the game saved and we lack: its deeper record and its unlocks. Every
// other member (the chosen character, the games-played mark) stays ours. Unchanged when theirs adds
// nothing, which is always so for a copy that plays alone.
PlayerData bestOfBoth(const PlayerData& ours, const PlayerData& theirs, bool& merged)
{
    PlayerData best = ours;
    merged = false;
    if (theirs.recordScore < ours.recordScore) // deeper is more negative; a NaN on either side adds nothing
    {
        best.recordScore = theirs.recordScore;
        merged = true;
    }
    for (bool PlayerData::*unlocked : kUnlocks)
        if (theirs.*unlocked && !(ours.*unlocked))
        {
            best.*unlocked = true;
            merged = true;
        }
    return best;
}

enum class SaveWhen
{
    Always,
    NothingThere // only when nothing at all sits at the path
};

// What sits at the save path as a save sees it: missing, or read (with the record it holds, if any).
struct OnDisk
{
    bool missing = false;
    FilePrefix read;
    std::optional<PlayerData> record;
};

// One save, on the writer. Only a regular file read whole is ever replaced; one that cannot be read
// stays, and one that holds no record is first kept aside. Just before the new file replaces the old,
// the old is read again: when another copy of the game wrote in between, the save starts over with the
// best of both.
WriteReport writeSave(const DataFolder& folder, const std::string& path, const PlayerData& ours, SaveWhen when)
{
    WriteReport report;
    for (int attempt = 1;; ++attempt)
    {
        // 1. What is there now.
        OnDisk disk;
        switch (folder.fileKind(path))
        {
        case FileKind::Other:
            if (when == SaveWhen::Always)
                report.fail("Save failed", path + " is not a regular file, so it is left as it is");
            return report;
        case FileKind::Regular:
        case FileKind::Unknown:
        {
            if (when == SaveWhen::NothingThere)
                return report;
            Result<FilePrefix> read = folder.readPrefix(path, kMaxSaveFileBytes);
            if (!read)
            {
                report.fail("Save failed", read.error() + ", so it is left as it is");
                return report;
            }
            disk.read = std::move(read.value());
            disk.record = decodeSaveFileDetailed(disk.read.bytes).record;
            if (!disk.record && !keepDamagedFile(folder, path, "save file", report))
                return report;
            disk.missing = !disk.record;
            break;
        }
        case FileKind::Missing:
            disk.missing = true;
            break;
        }

        // 2. Ours, with whatever another copy added.
        bool merged = false;
        const PlayerData best = disk.record ? bestOfBoth(ours, *disk.record, merged) : ours;
        const std::array<std::uint8_t, kSaveFileSize> bytes = encodeSaveFile(best);

        // 3. In place, unless the file changed since step 1 (the last try writes regardless).
        const auto unchanged = [&]
        {
            if (attempt >= kMergeTries)
                return true;
            if (disk.missing)
                return folder.fileKind(path) == FileKind::Missing;
            const Result<FilePrefix> now = folder.readPrefix(path, kMaxSaveFileBytes);
            return now && now.value().bytes == disk.read.bytes && now.value().fileSize == disk.read.fileSize;
        };
        const Result<bool> written = folder.writeWholeAtomicIf(path, bytes, unchanged);
        if (!written)
        {
            report.fail("Save failed", written.error());
            return report;
        }
        if (written.value())
        {
            if (merged)
                report.note = kMergedNote;
            return report;
        }
    }
}

// Hands the save to the folder's writer; what it reports is told when the game collects it.
void queueSave(const PlayerData& record, const DataFolder& folder, EngineLog& log, SaveWhen when)
{
    // A folder that could not be opened was reported once at start-up; the game plays on without saving.
    if (!folder.usable())
        return;
    folder.queueJob(
        [&folder, &log, when, record, path = SaveSystem::SavePath(folder)]() -> FileWriter::Done
        {
            WriteReport report = writeSave(folder, path, record, when);
            return [&folder, &log, path, report = std::move(report)] { report.tell(folder, path, log); };
        });
}
} // namespace

void SaveSystem::SavePlayer(const PlayerData& record, const DataFolder& folder, EngineLog& log)
{
    queueSave(record, folder, log, SaveWhen::Always);
}

std::optional<PlayerData> SaveSystem::LoadPlayer(const DataFolder& folder, EngineLog& log)
{
    // 0. Every save handed over before is on the disk first, so a load sees the last one.
    folder.finishWrites();

    // 1. A missing file is the one failure the game reports by name. A folder, a pipe or a device at the
    // path is no save file either, and is never opened.
    const std::string path = SavePath(folder);
    const FileKind kind = folder.fileKind(path);
    if (kind == FileKind::Missing || kind == FileKind::Other)
    {
        log.error("Save file not found in " + path);
        return std::nullopt;
    }

    // 2. Read as much as a save can need; an unreadable file gives no record and stays as it is (a
    // folder that may not be searched says so here too).
    const Result<FilePrefix> read = folder.readPrefix(path, kMaxSaveFileBytes);
    if (!read)
    {
        log.error("Save file not read: " + read.error());
        return std::nullopt;
    }

    // 3. Only a stream whose root object is a save record gives a record. A file holding some other
    // class is not ours to report; a damaged one gets one line naming where it breaks.
    const SaveFileDecoding decoded = decodeSaveFileDetailed(read.value().bytes);
    if (!decoded.record && !decoded.otherClass)
        log.error("Save file damaged, " + decoded.error);
    const std::uint64_t ignored = decoded.ignoredBytes + (read.value().fileSize - read.value().bytes.size());
    if (decoded.record && ignored > 0)
        log.info("Save file read up to its end record; " + std::to_string(ignored) + " bytes after it ignored");
    return decoded.record;
}

void SaveSystem::CreateSaveFiles(const PlayerData& record, const DataFolder& folder, EngineLog& log)
{
    // Whatever sits at the path, even an empty or damaged file or something that is no file, is kept.
    queueSave(record, folder, log, SaveWhen::NothingThere);
}

bool SaveSystem::MergeOtherCopy(std::span<const std::uint8_t> theirs, const DataFolder& folder, EngineLog& log)
{
    const std::optional<PlayerData> other = decodeSaveFileDetailed(theirs).record;
    if (!other || !folder.usable())
        return false;
    // Our own saves handed over before are in the file first.
    folder.finishWrites();
    const std::string path = SavePath(folder);
    if (folder.fileKind(path) != FileKind::Regular)
        return false;
    const Result<FilePrefix> read = folder.readPrefix(path, kMaxSaveFileBytes);
    const std::optional<PlayerData> ours = read ? decodeSaveFileDetailed(read.value().bytes).record : std::nullopt;
    if (!ours)
        return false;
    bool merged = false;
    const PlayerData best = bestOfBoth(*ours, *other, merged);
    if (!merged)
        return false;
    WriteReport report;
    const Result<void> written = folder.writeWholeAtomic(path, encodeSaveFile(best));
    if (written)
        report.note = kMergedNote;
    else
        report.fail("Save failed", written.error());
    report.tell(folder, path, log);
    return written.ok();
}

void SaveSystem::RemoveSaveFiles(const DataFolder& folder, EngineLog& log)
{
    // In turn with the saves handed over before it.
    folder.queueJob(
        [&folder, &log]() -> FileWriter::Done
        {
            Result<void> removed = folder.removeAndRecreate();
            if (removed)
                return {};
            return [&log, removed = std::move(removed)] { log.error("Save files not removed: " + removed.error()); };
        });
}

std::string SaveSystem::SavePath(const DataFolder& folder)
{
    return folder.path() + "/game.data";
}
} // namespace deepshaft
