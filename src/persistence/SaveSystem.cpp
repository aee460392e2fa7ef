#include "persistence/SaveSystem.h"

#include "persistence/SaveFileFormat.h"

namespace deepshaft
{
namespace
{
// Far above any save stream; a bigger file is not a save file and is not read into memory.
constexpr std::size_t kMaxSaveFileBytes = 64 * 1024;
} // namespace

void SaveSystem::SavePlayer(const PlayerData& record, const DataFolder& folder, EngineLog& log)
{
    const std::string path = SavePath(folder);
    const std::array<std::uint8_t, kSaveFileSize> bytes = encodeSaveFile(record);
    const Result<void> written = folder.writeWholeAtomic(path, bytes);
    if (!written)
        log.error("Save failed: " + written.error());
}

std::optional<PlayerData> SaveSystem::LoadPlayer(const DataFolder& folder, EngineLog& log)
{
    // 1. A missing file is the one failure the game reports by name.
    const std::string path = SavePath(folder);
    if (!folder.fileExists(path))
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
    return decoded.record;
}

void SaveSystem::CreateSaveFiles(const PlayerData& record, const DataFolder& folder, EngineLog& log)
{
    // Whatever sits at the path, even an empty or damaged file, is kept.
    if (folder.fileExists(SavePath(folder)))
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
