// The player's lifecycle: one player per scene, start-up, the save record and the order of the frame stages.
#include "player/PlayerController.h"

#include "platform/render/SceneRenderState.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"

#include "player/PlayerRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

namespace deepshaft::test
{
// Both players start in the same scene, and the one already held in the static
// PlayerController::instance must survive. The test checks the registered object as well as the
// destroyed one, because a duplicate that removed itself after overwriting the instance would
// leave the pointer on a dead player.
TEST(PlayerControllerInstance, SecondPlayerDestroysItselfAndTheFirstStaysRegistered)
{
    SceneHarness h("player_two_players.json");
    ASSERT_TRUE(h.started()) << "scene failed to load";
    h.frame();
    ASSERT_NE(PlayerController::instance, nullptr);
    EXPECT_EQ(PlayerController::instance->object(), h.find("Player"));
    EXPECT_FALSE(h.find("SecondPlayer").alive());
}

TEST(PlayerControllerInstance, NewPlayerRegistersAfterASceneReload)
{
    SceneHarness h("player_two_players.json");
    ASSERT_TRUE(h.started()) << "scene failed to load";
    h.frame();
    // This handle is kept across the reload on purpose: it must report the old player as dead,
    // while a fresh lookup by the same name finds the new one.
    const SceneObject before = h.find("Player");
    h.scene().loadScene("Game");
    h.frame(); // the load happens at the end of this frame
    // The second frame lets the reloaded scene run its start-up, which is where the new player
    // registers and its duplicate goes.
    h.frame();
    EXPECT_FALSE(before.alive());
    const SceneObject after = h.find("Player");
    ASSERT_TRUE(after.alive());
    ASSERT_NE(PlayerController::instance, nullptr);
    EXPECT_EQ(PlayerController::instance->object(), after);
    EXPECT_FALSE(h.find("SecondPlayer").alive()) << "the duplicate of the new scene goes as well";
}

// Scenes name every field on the player; each name must reach its own place in the player's parts. The
// fixed day's scene sets them all to objects of their own, so a name routed to a neighbour's place shows.
TEST(PlayerControllerFields, EverySceneDataNameOfTheFixedDayReachesItsPart)
{
    // No frame is run in this test, so the fields are compared before any frame step can change
    // them.
    SceneHarness h("game_fixed_day.json");
    ASSERT_TRUE(h.started()) << "scene failed to load";
    const PlayerController& p = h.get<PlayerController>("Player");
    const struct
    {
        const char* field;
        const char* object; // the object the scene names for it
        SceneObject value;
    } objects[] = {
        {"jumpButton", "JumpButton", p.movement.jumpButton},
        {"trailingEffect", "TrailingEffect", p.movement.trailingEffect},
        {"instructions", "Instructions", p.announcements.instructions},
        {"scoreBoard", "ScoreBoard", p.announcements.scoreBoard},
        {"announceRecord", "AnnounceRecord", p.announcements.announceRecord},
        {"announceUnlocked", "AnnounceUnlocked", p.announcements.announceUnlocked},
        {"announceFireball", "AnnounceFireball", p.announcements.announceFireball},
        {"groundFog", "GroundFog", p.depth.groundFog},
        {"announceRsrc1Charge", "AnnounceRsrc1Charge", p.meters.chargeBanners[0]},
        {"announceRsrc2Charge", "AnnounceRsrc2Charge", p.meters.chargeBanners[1]},
        {"announceRsrc3Charge", "AnnounceRsrc3Charge", p.meters.chargeBanners[2]},
        {"spilledBlood", "SpilledBlood", p.hazards.spilledBlood},
        {"startFloor", "StartFloor", p.hazards.startFloor},
        {"limits", "Limits", p.hazards.limits},
    };
    for (const auto& c : objects)
    {
        SCOPED_TRACE(c.field);
        // The named object has to exist first, otherwise a misspelt name could pass by comparing
        // two empty handles.
        ASSERT_TRUE(h.find(c.object).alive());
        EXPECT_EQ(c.value, h.find(c.object));
    }
    EXPECT_EQ(p.movement.ctrlJoystick.get(), h.find("Joystick").component<Joystick>());
    EXPECT_EQ(p.announcements.scoreText.get(), h.find("ScoreText").component<Text>());
    EXPECT_FLOAT_EQ(p.movement.freeFallSpeed, -12.0f);
    EXPECT_EQ(p.hazards.missileSpawnPos.size(), 3u);
    EXPECT_EQ(p.hazards.missileSpawnPos.front(), h.find("LaunchPoint1"));
    EXPECT_EQ(p.depth.fogColorPool.size(), 15u);
    // Rows count from 0 and the scene's names from 1, so levels[0] must begin with Level1Scenery.
    // Only the first of the two objects in each row is compared.
    for (std::size_t row = 0; row < p.depth.levels.size(); ++row)
    {
        SCOPED_TRACE("level_" + std::to_string(row + 1));
        ASSERT_EQ(p.depth.levels[row].size(), 2u);
        EXPECT_EQ(p.depth.levels[row].front(), h.find("Level" + std::to_string(row + 1) + "Scenery"));
    }
}

using PlayerControllerTest = PlayerRunFixture;

// The body runs no frame of its own, so it relies on the fixture having taken the player through
// start-up already.
TEST_F(PlayerControllerTest, StartUpFindsThePartsAndHidesTheControlsAndBanners)
{
    // The scene data leaves all of these shown; the player's start-up hides them.
    EXPECT_NE(player().controller, nullptr);
    EXPECT_NE(player().anim, nullptr);
    EXPECT_NE(player().audioSource, nullptr);
    for (const char* name : {"JumpButton", "ScoreBoard", "AnnounceRecord", "AnnounceUnlocked", "Trail", "Instructions"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(h.find(name).activeSelf());
    }
}

TEST_F(PlayerControllerTest, LoadPlayerHidesListedModelsShowsTheChosenOneAndKeepsUnlistedChildren)
{
    // The record of -3.2 km is deep enough for the first unlock row, yet only santaUnlocked is
    // set. Loading must copy the flags as saved and not work them out from the depth.
    PlayerData record;
    record.recordScore = -3.2f;
    record.gamesPlayed = true;
    record.newCharID = 4;
    record.santaUnlocked = true;
    writeSave(record);
    // The player's first child holds the character models, and newCharID is an index into that
    // holder's children. All are switched on first, so any model found hidden later was hidden by
    // LoadPlayer.
    const SceneObject holder = playerObject().child(0);
    for (int i = 0; i < holder.childCount(); ++i)
        holder.child(i).setActive(true);

    player().LoadPlayer();

    EXPECT_FLOAT_EQ(player().recordScore, -3.2f) << "the record loads unchanged";
    EXPECT_TRUE(player().gamesPlayed);
    EXPECT_EQ(player().newCharID, 4);
    EXPECT_TRUE(player().santaUnlocked);
    EXPECT_FALSE(player().pirateUnlocked) << "missing unlocks are not filled in by loading";
    EXPECT_TRUE(h.log().contains("loaded char id: 4"));
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(holder.child(i).activeSelf(), i == 4);
    }
    EXPECT_TRUE(holder.child(12).activeSelf()) << "a holder child the roster does not list keeps its state";
}

// The roster decides which models get hidden. With none listed nothing is switched off, so
// children 0, 1 and 2 stay on from the setup and child 7 joins them as the saved choice.
TEST_F(PlayerControllerTest, LoadPlayerWithAnEmptyRosterOnlyShowsTheChosenModel)
{
    PlayerData record;
    record.newCharID = 7;
    writeSave(record);
    player().characterList.clear();
    const SceneObject holder = playerObject().child(0);
    for (int i = 0; i < holder.childCount(); ++i)
        holder.child(i).setActive(i < 3);

    player().LoadPlayer();

    for (int i = 0; i < holder.childCount(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(holder.child(i).activeSelf(), i < 3 || i == 7);
    }
}

TEST_F(PlayerControllerTest, LoadPlayerShowsTheFirstCharacterForAChoiceOutsideTheRosterAndKeepsTheValue)
{
    // The roster lists holder children 0 to 11; 12 is a holder child it does not list.
    for (const int saved : {12, 57, -1, std::numeric_limits<std::int32_t>::min()})
    {
        SCOPED_TRACE(saved);
        PlayerData record;
        record.newCharID = saved;
        writeSave(record);
        const SceneObject holder = playerObject().child(0);
        // Everything starts hidden, so the one model shown at the end can only have been switched
        // on by this load.
        for (int i = 0; i < holder.childCount(); ++i)
            holder.child(i).setActive(false);
        // Clearing the log for each case keeps the count below at one warning per load instead of
        // adding up over the four values.
        h.log().clear();

        player().LoadPlayer();

        EXPECT_EQ(player().newCharID, saved) << "the value stays as the file holds it";
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(holder.child(i).activeSelf(), i == player().characterList.front()) << "child " << i;
        // Exactly one line is expected: the fallback must be reported, but not once per model.
        EXPECT_EQ(std::count_if(h.log().lines().begin(), h.log().lines().end(),
                                [](const LogLine& line)
                                { return line.text.find("not in the roster") != std::string::npos; }),
                  1);
    }
}

TEST_F(PlayerControllerTest, LoadPlayerWithoutAUsableRecordChangesNothing)
{
    const struct
    {
        const char* name;
        const char* fileContent; // null: no file at all
    } cases[] = {{"NoFile", nullptr}, {"DamagedFile", "not a save record"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The game manager's start-up has already written a valid file, which has to go before
        // either case can stand for an unusable record.
        std::filesystem::remove(h.savePath());
        if (c.fileContent != nullptr)
            std::ofstream(h.savePath(), std::ios::binary) << c.fileContent;
        // These values differ from the initial ones, so a load that fell back to defaults would
        // show up as a change.
        player().recordScore = -5.0f;
        player().newCharID = 2;
        const SceneObject holder = playerObject().child(0);
        // The models are set against the current choice, with 0 shown and 2 hidden. If LoadPlayer
        // refreshed them despite the failed read, both would flip.
        holder.child(0).setActive(true);
        holder.child(2).setActive(false);
        h.log().clear();

        player().LoadPlayer();

        EXPECT_FLOAT_EQ(player().recordScore, -5.0f);
        EXPECT_EQ(player().newCharID, 2);
        EXPECT_TRUE(holder.child(0).activeSelf());
        EXPECT_FALSE(holder.child(2).activeSelf());
        EXPECT_FALSE(h.log().contains("loaded char id"));
    }
}

TEST_F(PlayerControllerTest, SavePlayerWritesTheProgressAndCreateSaveFilesKeepsAnExistingFile)
{
    // The game manager's start-up has already created the file from the initial values.
    ASSERT_TRUE(std::filesystem::exists(h.savePath()));
    // These changes exist only in memory until SavePlayer runs. The file still holds the initial
    // record of 0, which is how the next read tells a kept file from a rewritten one.
    player().recordScore = -2.5f;
    player().newCharID = 3;
    player().ninjaUnlocked = true;
    player().CreateSaveFiles();
    // The file is read back through SaveSystem rather than through the player, whose own fields
    // would hide what is really on disk.
    auto kept = SaveSystem::LoadPlayer(h.scene().system<const DataFolder>(), h.log());
    ASSERT_TRUE(kept.has_value());
    EXPECT_FLOAT_EQ(kept->recordScore, 0.0f) << "CreateSaveFiles never replaces a file";

    player().SavePlayer();
    auto saved = SaveSystem::LoadPlayer(h.scene().system<const DataFolder>(), h.log());
    ASSERT_TRUE(saved.has_value());
    EXPECT_FLOAT_EQ(saved->recordScore, -2.5f);
    EXPECT_EQ(saved->newCharID, 3);
    EXPECT_TRUE(saved->ninjaUnlocked);

    // With the file gone, CreateSaveFiles has to write one, and it takes the player's present
    // values: the new file holds -2.5, not the initial 0.
    std::filesystem::remove(h.savePath());
    player().CreateSaveFiles();
    auto created = SaveSystem::LoadPlayer(h.scene().system<const DataFolder>(), h.log());
    ASSERT_TRUE(created.has_value());
    EXPECT_FLOAT_EQ(created->recordScore, -2.5f);
}

TEST_F(PlayerControllerTest, PlayingStagesWaitForTheGameWhileLevelsRunInTheMenu)
{
    // This height is below the first level's -750 but the game has not been entered, so one frame
    // separates the stages that wait for play from the level stage, which does not.
    teleport(-1230.0f);
    h.frame();
    EXPECT_EQ(h.get<Text>("ScoreText").text, "") << "no depth text before the game is entered";
    EXPECT_FLOAT_EQ(player().recordScore, 0.0f);
    EXPECT_FLOAT_EQ(playerObject().transform().worldPosition().y, -1230.0f) << "no movement in the menu";
    EXPECT_TRUE(h.find("Level1Scenery").activeSelf()) << "levels advance in every frame";
}

TEST_F(PlayerControllerTest, DepthTextAndRecordFollowTheCharacterInTheSameFrame)
{
    enterGameAndLand();
    // Depth counts from a height of 20 in thousands of units: (-1230 - 20) / 1000 = -1.25. It is
    // stored negative, so a better record is a smaller number, while the text shows it without the
    // sign.
    teleport(-1230.0f);
    h.frame();
    EXPECT_EQ(h.get<Text>("ScoreText").text, "Depth: 1.25 km");
    EXPECT_FLOAT_EQ(player().depth.conversionToKM, -1.25f);
    // If the record stage ran before the depth stage, it would still see the previous frame's
    // depth here and the record would lag by one frame.
    EXPECT_FLOAT_EQ(player().recordScore, -1.25f) << "the record stage runs after the depth stage";
}

TEST_F(PlayerControllerTest, PlayingStagesStopOnceTheGameIsOver)
{
    enterGameAndLand();
    teleport(-1230.0f);
    h.frame();
    game().PlayerDies();
    // A depth stage still running would now show 2.25 km. The height is also below the second
    // level's -1500, which the earlier -1230 was not, so Level2Scenery can only have been switched
    // on after the death.
    teleport(-2230.0f);
    h.frame();
    EXPECT_EQ(h.get<Text>("ScoreText").text, "Depth: 1.25 km");
    EXPECT_FLOAT_EQ(player().recordScore, -1.25f);
    EXPECT_TRUE(h.find("Level2Scenery").activeSelf()) << "levels still advance after game over";
}

TEST_F(PlayerControllerTest, PlayerTimeScaleWinsOverTheGameManagersInTheSameFrame)
{
    enterGameAndLand();
    // The slowdown applies in the air only, so the character is lifted well clear of the floor
    // before slowMotion is set.
    teleport(200.0f);
    h.frame(); // leaves the ground
    player().movement.slowMotion = true;
    h.frame();
    // The game manager sets 0.8 in every frame; the player's step comes later and slows time in the air.
    EXPECT_FLOAT_EQ(h.scene().time().timeScale(), 0.6f);
    // A frame's delta comes from the scale left by the frame before: 0.6 / 60 = 0.01 s. Had the
    // game manager's 0.8 been the last one written, it would be about 0.0133 s.
    h.frame();
    EXPECT_NEAR(h.scene().time().frameDelta(), 0.6f / 60.0f, 1e-6f) << "the scale holds for the next frame";
}
} // namespace deepshaft::test
