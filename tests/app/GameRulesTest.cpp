// The built-in scene is written by tools/make_game_scene.py from the rules' export tools/game_rules.json.
// These tests keep the export equal to the rules in C++, the committed scene equal to what the generator
// writes, and the loaded scene's levels and roster in line with the rules.
#include "app/GameRules.h"

#include "app/HeadlessRunner.h"
#include "flow/GameManager.h"
#include "player/DepthRules.h"
#include "player/PlayerController.h"
#include "support/SceneHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace deepshaft::test
{
namespace
{
const std::string kRoot = std::string(DEEPSHAFT_TEST_DIR) + "/..";

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Command
{
    int exitCode = -1;
    std::string output; // standard output and error
};

Command run(const std::string& command)
{
    Command result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        result.output += buffer;
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(GameRules, PrintRulesWritesTheCommittedExport)
{
    HeadlessOptions options;
    options.printRules = true;
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(options, out, err), 0);
    EXPECT_EQ(out.str(), gameRulesJson() + "\n");
    EXPECT_EQ(out.str(), readFile(kRoot + "/tools/game_rules.json"))
        << "the rules changed: run deepshaft-headless --print-rules > tools/game_rules.json, then "
           "python3 tools/make_game_scene.py";
}

TEST(GameRules, GeneratorCheckPassesOnTheBuiltInSceneAndFailsOnAChangedCopy)
{
    const std::string generator = "python3 " + kRoot + "/tools/make_game_scene.py --check";
    const Command current = run(generator);
    EXPECT_EQ(current.exitCode, 0) << current.output;

    // One number changed in a copy: the check names the file and fails.
    TempDir temp;
    std::string scene = readFile(kRoot + "/assets/scenes/Game.json");
    const auto at = scene.find("\"fontSize\": ");
    ASSERT_NE(at, std::string::npos);
    scene.insert(at + 12, "1");
    const std::string copy = temp.str() + "/Game.json";
    std::ofstream(copy, std::ios::binary) << scene;
    const Command changed = run(generator + " " + copy);
    EXPECT_EQ(changed.exitCode, 1) << changed.output;
    EXPECT_NE(changed.output.find("differs from what this script writes"), std::string::npos) << changed.output;
    EXPECT_EQ(readFile(copy), scene) << "the check writes nothing";
}

TEST(GameRules, BuiltInSceneHasALevelObjectAtEachLevelHeightAndTheWholeRoster)
{
    SceneHarness h;
    ASSERT_TRUE(h.started());
    PlayerController& player = h.get<PlayerController>("Player");
    const auto& levels = player.depth.levels;

    // Each level's scenery sits at the height its row starts at, hidden at the start, and wholly inside its level.
    for (std::size_t n = 0; n < kLevelRows.size(); ++n)
    {
        SCOPED_TRACE("level " + std::to_string(n + 1));
        const std::string name = "Level" + std::to_string(n + 1) + "Scenery";
        SceneObject scenery = h.find(name);
        ASSERT_TRUE(scenery.alive());
        ASSERT_FALSE(levels[n].empty());
        EXPECT_EQ(levels[n].front(), scenery) << "the level's first object is its scenery";
        EXPECT_FALSE(scenery.activeSelf());
        const float top = kLevelRows[n].yBelow;
        const float bottom = n + 1 < kLevelRows.size() ? kLevelRows[n + 1].yBelow : top - 7000.0f;
        EXPECT_FLOAT_EQ(scenery.transform().worldPosition().y, top);
        for (int i = 0; i < scenery.childCount(); ++i)
        {
            const float y = scenery.child(i).transform().worldPosition().y;
            EXPECT_LT(y, top) << scenery.child(i).name();
            EXPECT_GT(y, bottom) << scenery.child(i).name();
        }
    }

    // The start floor stands at depth 0 and the character on it.
    EXPECT_FLOAT_EQ(h.find("StartFloor").transform().worldPosition().y, kStartHeight);
    EXPECT_NEAR(h.find("Player").transform().worldPosition().y, kStartHeight, 0.05f);

    // One model and one selection button per roster entry.
    ASSERT_EQ(player.characterList.size(), static_cast<std::size_t>(kRosterSize));
    for (int i = 0; i < kRosterSize; ++i)
        EXPECT_EQ(player.characterList[static_cast<std::size_t>(i)], i);
    EXPECT_GE(h.find("CharacterHolder").childCount(), kRosterSize);
    EXPECT_EQ(h.get<GameManager>("GameManager").characterSelectionButtons.size(),
              static_cast<std::size_t>(kRosterSize));
}
} // namespace
} // namespace deepshaft::test
