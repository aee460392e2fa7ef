// Scripted runs of the built-in scene for the fireballs and the character menu.
#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"

#include "app/HeadlessTestSupport.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"
#include "support/TempDir.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace deepshaft::test
{
namespace
{
bool hasPanel(const nlohmann::json& state, const std::string& name)
{
    const auto& panels = state["activePanels"];
    return std::find(panels.begin(), panels.end(), name) != panels.end();
}

glm::vec3 vec(const nlohmann::json& v)
{
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}
} // namespace

TEST(WorldScripts, AFireballHomesOnTheAimAndExplodesWhereItStrikes)
{
    TempDir data;
    const HeadlessRun run = runHeadlessScript("fireball_explodes.txt", data.str());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.states.empty());
    EXPECT_EQ(run.states.front()["fireballs"].get<int>(), 1);
    // The first sample after the strike: the fireball is gone and the explosion stands at the contact point,
    // on the character (the aim point) standing in the charging zone.
    auto struck = std::find_if(run.states.begin(), run.states.end(),
                               [](const nlohmann::json& s) { return s["fireballs"].get<int>() == 0; });
    ASSERT_NE(struck, run.states.end()) << "the fireball never struck";
    ASSERT_EQ((*struck)["explosions"].size(), 1u);
    const glm::vec3 explosion = vec((*struck)["explosions"][0]);
    const glm::vec3 aim = vec((*struck)["fireballTargetPos"]);
    EXPECT_LT(glm::distance(explosion, aim), 2.5f) << "within the character's capsule around the aim point";
    // The explosion removes itself after its effect's duration.
    EXPECT_TRUE(run.states.back()["explosions"].empty());
}

TEST(WorldScripts, ABladeKillMakesEveryFireballVanishWithoutExploding)
{
    TempDir data;
    const HeadlessRun run = runHeadlessScript("fireballs_vanish_on_blade_kill.txt", data.str());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0]["fireballs"].get<int>(), 2);
    EXPECT_TRUE(run.states[1]["playerDiesByObstacle"].get<bool>());
    EXPECT_EQ(run.states[1]["fireballs"].get<int>(), 0);
    EXPECT_TRUE(run.states[1]["explosions"].empty());
}

TEST(WorldScripts, CharacterMenuOffersCharactersByRecordAndSavesTheChoice)
{
    TempDir data;
    PlayerData saved;
    saved.recordScore = -5.5f;
    EngineLog log;
    SaveSystem::SavePlayer(saved, DataFolder(data.str()), log);

    const HeadlessRun run = runHeadlessScript("character_menu.txt", data.str());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 3u);
    // 1. Buttons 1 to 5 (Character2 to Character6) are offered; the selected first character is greyed.
    const auto& menu = run.states[0];
    for (int i = 1; i <= 12; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(hasPanel(menu, "Character" + std::to_string(i)), i <= 6);
    }
    const auto& red = menu["characterButtonsNormalRed"];
    EXPECT_NEAR(red[0].get<float>(), 200.0f / 255.0f, 1e-6f);
    for (std::size_t i = 1; i < red.size(); ++i)
        EXPECT_EQ(red[i].get<float>(), 1.0f);
    // 2. Choosing the third character and stepping back saves it.
    EXPECT_EQ(run.states[1]["newCharID"].get<int>(), 2);
    auto record = SaveSystem::LoadPlayer(DataFolder(data.str()), log);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->newCharID, 2);
    EXPECT_FLOAT_EQ(record->recordScore, -5.5f);
    // 3. Entering the game shows that model.
    EXPECT_TRUE(run.states[2]["gameStarted"].get<bool>());
    EXPECT_EQ(run.states[2]["shownModel"].get<int>(), 2);
}
} // namespace deepshaft::test
