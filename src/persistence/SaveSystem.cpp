#include "persistence/SaveSystem.h"

#include "persistence/DamagedSaves.h"
#include "persistence/SaveFileFormat.h"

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
} // namespace

void SaveSystem::SavePlayer(const PlayerData& record, const DataFolder& folder, EngineLog& log)
{
    // A folder that could not be opened was reported once at start-up; the game plays on without saving.
    if (!folder.usable())
        return;

    // 1. Only a regular file is ever replaced, and one that holds no record is first kept aside.
    const std::string path = SavePath(folder);
    switch (folder.fileKind(path))
    {
    case FileKind::Other:
        if (folder.isNewFailure("not a regular file"))
            log.error("Save failed: " + path + " is not a regular file, so it is left as it is");
        return;
    case FileKind::Regular:
        if (!holdsRecord(folder, path) && !keepDamagedSave(folder, path, log))
            return;
        break;
    case FileKind::Missing:
        break;
    }

    // 2. The whole stream in one step.
    const std::array<std::uint8_t, kSaveFileSize> bytes = encodeSaveFile(record);
    const Result<void> written = folder.writeWholeAtomic(path, bytes);
    if (written)
        folder.forgetFailure();
    else if (folder.isNewFailure(written.error()))
        log.error("Save failed: " + written.error());
}

std::optional<PlayerData> SaveSystem::LoadPlayer(const DataFolder& folder, EngineLog& log)
{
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
    if (folder.fileKind(SavePath(folder)) != FileKind::Missing)
        return;
    SavePlayer(record, folder, log);
}

void SaveSystem::RemoveSaveFiles(const DataFolder& folder, EngineLog& log)
{
    const Result<void> removed = folder.removeAndRecreate();
    if (!removed)
        log.error("Save files not removed: " + removed.error());
}

std::string SaveSystem::SavePath(const DataFolder& folder)
{
    return folder.path() + "/game.data";
}
} // namespace deepshaft
