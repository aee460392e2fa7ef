// Creates, writes, reads and removes the save file `game.data` in the persistent data folder.
// No state of its own: every load reads the file again and every save writes it anew. Saves, creation
// and removal are handed to the folder's writer in the order asked for, so none waits on the disk; what
// they have to tell goes to the log when the game collects finished writes (DataFolder::collectWrites,
// finishWrites), and `log` must last until then.
#pragma once
#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"

#include "persistence/PlayerData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace deepshaft
{
class SaveSystem
{
  public:
    SaveSystem() = delete;

    // Writes the record as the whole save file, creating it or replacing all its content in one step.
    // A failed write keeps the previous file and logs an error line. A file there that holds no record is
    // first kept aside as "game.data.damaged-N"; anything there that is not a regular file is left alone
    // and nothing is saved. Nothing is saved either while the folder is not usable.
    static void SavePlayer(const PlayerData& record, const DataFolder& folder, EngineLog& log);

    // Waits for the writes handed over before, then reads the save file up to its end record. No record when it is
    // missing or not a regular file (with the "Save file not found in " line) or when it holds no well-formed save
    // record; a damaged file is left as it is.
    static std::optional<PlayerData> LoadPlayer(const DataFolder& folder, EngineLog& log);

    // Writes the save file as SavePlayer does, but only when nothing at all exists at its path.
    static void CreateSaveFiles(const PlayerData& record, const DataFolder& folder, EngineLog& log);

    // Takes into the save file, at once, what another copy of the game saved somewhere this folder does not see
    // and this file lacks: its deeper record and its unlocks, every other member staying ours, as a save does
    // with a file another copy wrote here (the page's tabs each have their own folder, and meet only in the
    // browser's database). True when the file was written anew; nothing changes when theirs adds nothing, or
    // when either side holds no record.
    static bool MergeOtherCopy(std::span<const std::uint8_t> theirs, const DataFolder& folder, EngineLog& log);

    // Deletes the data folder with everything in it and creates it again, empty.
    static void RemoveSaveFiles(const DataFolder& folder, EngineLog& log);

    // The folder's path followed directly by "/game.data".
    static std::string SavePath(const DataFolder& folder);
};
} // namespace deepshaft
