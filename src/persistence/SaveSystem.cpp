#include "persistence/SaveSystem.h"

#include "persistence/DamagedSaves.h"
#include "persistence/SaveFileFormat.h"
#include "persistence/WriteReport.h"

namespace deepshaft
{
namespace
{
// Far above any save stream; a bigger file is not a save file and is not read into memory.
constexpr std::size_t kMaxSaveFileBytes = 64 * 1024;

// Whether the regular file at the path reads as a save record, quietly: the load reported it already.
bool holdsRecord(const DataFolder& folder, const std::string& path)
{
    const Result<std::vector<std::uint8_t>> bytes = folder.readWhole(path, kMaxSaveFileBytes);
    return bytes && decodeSaveFileDetailed(bytes.value()).record.has_value();
}

enum class SaveWhen
{
    Always,
    NothingThere // only when nothing at all sits at the path
};

// One save, on the writer: only a regular file is ever replaced, one that holds no record is first kept
// aside, and the whole stream goes in one step.
WriteReport writeSave(const DataFolder& folder, const std::string& path,
                      const std::array<std::uint8_t, kSaveFileSize>& bytes, SaveWhen when)
{
    WriteReport report;
    switch (folder.fileKind(path))
    {
    case FileKind::Other:
        if (when == SaveWhen::Always)
            report.failure = "Save failed: " + path + " is not a regular file, so it is left as it is";
        return report;
    case FileKind::Regular:
        if (when == SaveWhen::NothingThere)
            return report;
        if (!holdsRecord(folder, path) && !keepDamagedFile(folder, path, "save file", report))
            return report;
        break;
    case FileKind::Missing:
        break;
    }
    if (const Result<void> written = folder.writeWholeAtomic(path, bytes); !written)
        report.failure = "Save failed: " + written.error();
    return report;
}

// Hands the save to the folder's writer; what it reports is told when the game collects it.
void queueSave(const PlayerData& record, const DataFolder& folder, EngineLog& log, SaveWhen when)
{
    // A folder that could not be opened was reported once at start-up; the game plays on without saving.
    if (!folder.usable())
        return;
    folder.queueJob(
        [&folder, &log, when, bytes = encodeSaveFile(record), path = SaveSystem::SavePath(folder)]() -> FileWriter::Done
        {
            WriteReport report = writeSave(folder, path, bytes, when);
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
    if (folder.fileKind(path) != FileKind::Regular)
    {
        log.error("Save file not found in " + path);
        return std::nullopt;
    }

    // 2. Read it whole; an unreadable file gives no record and stays as it is.
    const Result<std::vector<std::uint8_t>> bytes = folder.readWhole(path, kMaxSaveFileBytes);
    if (!bytes)
    {
        log.error("Save file not read: " + bytes.error());
        return std::nullopt;
    }

    // 3. Only a stream whose root object is a save record gives a record. A file holding some other
    // class is not ours to report; a damaged one gets one line naming where it breaks.
    SaveFileDecoding decoded = decodeSaveFileDetailed(bytes.value());
    if (!decoded.record && !decoded.otherClass)
        log.error("Save file damaged, " + decoded.error);
    if (decoded.record && decoded.ignoredBytes > 0)
        log.info("Save file read up to its end record; " + std::to_string(decoded.ignoredBytes) +
                 " bytes after it ignored");
    return decoded.record;
}

void SaveSystem::CreateSaveFiles(const PlayerData& record, const DataFolder& folder, EngineLog& log)
{
    // Whatever sits at the path, even an empty or damaged file or something that is no file, is kept.
    queueSave(record, folder, log, SaveWhen::NothingThere);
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
