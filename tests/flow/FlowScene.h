// The game-flow fixture: tests/scenes/flow_game.json (sound switch, GameManager with every panel and
// control bound to its operations, a player standing on the start floor) on a data folder that may hold
// a save file before the scene starts.
#pragma once
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/io/DataFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include "flow/GameManager.h"
#include "flow/SoundController.h"
#include "persistence/SaveFileFormat.h"
#include "persistence/SaveSystem.h"
#include "player/PlayerController.h"
#include "support/SceneHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace deepshaft::test
{
class FlowScene
{
  public:
    // Writes `save` as the save file (when given), or else `rawSave` as its bytes, then loads and starts
    // the scene: the start-up steps have run when the constructor returns.
    explicit FlowScene(std::optional<PlayerData> save = std::nullopt,
                       std::optional<std::vector<std::uint8_t>> rawSave = std::nullopt)
        : folder_(dir_.str()), h(preparedScene(folder_, save, rawSave), dir_.str())
    {
        // Texts written from here on use "." and "," whatever the machine's locale is.
        h.scene().setCulture(Culture::invariant());
    }

    // The first frame, checking that the scene loaded.
    void start()
    {
        ASSERT_TRUE(h.started()) << lastLogLine();
        h.frame();
    }

    GameManager& gm() { return h.get<GameManager>("GameManager"); }
    PlayerController& player() { return h.get<PlayerController>("Player"); }
    bool active(const std::string& name) { return h.find(name).activeSelf(); }

    // The save file's path, once the game's writes handed over so far are on the disk.
    std::string savePath()
    {
        h.writtenDataFolder();
        return SaveSystem::SavePath(folder_);
    }
    // Whether the save file has been written since the last call; each call removes it.
    bool takeSave()
    {
        h.writtenDataFolder();
        std::error_code ignored;
        const bool written = std::filesystem::exists(savePath());
        std::filesystem::remove(savePath(), ignored);
        return written;
    }
    std::optional<PlayerData> readSave()
    {
        EngineLog quiet;
        return SaveSystem::LoadPlayer(h.writtenDataFolder(), quiet);
    }
    void writeSaveBytes(const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string lastLogLine()
    {
        return h.log().lines().empty() ? std::string("(empty log)") : h.log().lines().back().text;
    }

  private:
    // Writes the save file the scene will find, and names the scene.
    static std::string preparedScene(const DataFolder& folder, const std::optional<PlayerData>& save,
                                     const std::optional<std::vector<std::uint8_t>>& rawSave)
    {
        EngineLog quiet;
        if (save)
        {
            SaveSystem::SavePlayer(*save, folder, quiet);
            folder.finishWrites();
        }
        else if (rawSave)
            (void)folder.writeWholeAtomic(SaveSystem::SavePath(folder), *rawSave);
        return "flow_game.json";
    }

    TempDir dir_;
    DataFolder folder_;

  public:
    SceneHarness h;
};

// A record with the given depth and selected character, everything else fresh.
inline PlayerData recordOf(float recordScore, int newCharID)
{
    PlayerData record;
    record.recordScore = recordScore;
    record.newCharID = newCharID;
    return record;
}

// A well-formed stream whose root object is of another class than the save record.
inline std::vector<std::uint8_t> foreignClassStream()
{
    const auto bytes = encodeSaveFile(recordOf(-7.0f, 9));
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    const std::string name = "PlayerData";
    const auto at = std::search(out.begin(), out.end(), name.begin(), name.end());
    if (at != out.end())
        *(at + static_cast<std::ptrdiff_t>(name.size()) - 1) = 'X'; // "PlayerDatX": same length, other class
    return out;
}
} // namespace deepshaft::test
