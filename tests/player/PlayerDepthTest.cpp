// Depth score, records, unlocks, levels and the fog fades.
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderState.h"
#include "platform/ui/Text.h"

#include "player/DepthRules.h"
#include "player/PlayerRunFixture.h"

#include <gtest/gtest.h>

namespace deepshaft::test
{
// The two comparisons differ at the boundary. A record of exactly -3.0 km opens the third unlock
// while -2.999 leaves it at two, but a height of exactly -750 reaches no level and -750.01 reaches
// the first. Records past the last unlock stay at 11.
TEST(PlayerDepthRules, ThresholdsAreInclusiveForUnlocksAndStrictForLevels)
{
    const struct
    {
        float recordKm;
        int unlocks;
    } unlockCases[] = {{0.0f, 0},  {-0.999f, 0},  {-1.0f, 1},   {-2.999f, 2},
                       {-3.0f, 3}, {-10.99f, 10}, {-11.0f, 11}, {-40.0f, 11}};
    for (const auto& c : unlockCases)
    {
        SCOPED_TRACE(c.recordKm);
        EXPECT_EQ(unlocksForRecord(c.recordKm), c.unlocks);
    }
    const struct
    {
        float y;
        int levels;
    } levelCases[] = {{20.0f, 0},    {-750.0f, 0},    {-750.01f, 1},  {-1500.0f, 1},
                      {-4750.5f, 5}, {-13000.0f, 12}, {-13000.5f, 13}};
    for (const auto& c : levelCases)
    {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(levelsBelow(c.y), c.levels);
    }
    // Rows 5 and 6 skip a colour: 15 colours in all.
    EXPECT_EQ(kLevelRows[4].endColorIndex, 5);
    EXPECT_EQ(kLevelRows[5].startColorIndex, 6);
    EXPECT_EQ(kLevelRows.back().endColorIndex, 14);
}

// The accessors read the live scene on each call and return copies, so a test can keep a colour
// from before a frame and compare it with the one after.
class PlayerDepthTest : public PlayerRunFixture
{
  protected:
    std::string scoreText() { return h.get<Text>("ScoreText").text; }
    glm::vec4 pool(int index) { return player().depth.fogColorPool[static_cast<std::size_t>(index)]; }
    glm::vec4 fogColor() { return h.scene().system<SceneRenderState>().fog.color; }
    glm::vec4 groundFogColor() { return h.get<MeshRenderer>("GroundFog").color(); }
};

// The height of 20 is depth zero, so km = (y - 20) / 1000. At 21 the character is slightly above
// it and 0.001 still has to print as 0.00, without a minus sign.
TEST_F(PlayerDepthTest, ScoreboardShowsTheNegatedDepthInKilometres)
{
    const struct
    {
        float y;
        float km;
        const char* text;
    } cases[] = {{20.0f, 0.0f, "Depth: 0.00 km"},
                 {21.0f, 0.001f, "Depth: 0.00 km"},
                 {-1230.0f, -1.25f, "Depth: 1.25 km"},
                 {-1234567.0f, -1234.587f, "Depth: 1,234.59 km"}};
    enterGameAndLand();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.y);
        teleport(c.y);
        h.frame();
        // At -1234.587 neighbouring floats lie about 0.0001 apart, so this tolerance in effect
        // asks for the very same float in the deepest case.
        EXPECT_NEAR(player().depth.conversionToKM, c.km, 1e-6f);
        EXPECT_EQ(scoreText(), c.text);
    }
    // The device's culture picks the separators.
    h.scene().setCulture(Culture{",", "."});
    // The last case left the character at -1234567, so it is put back to 1.25 km, a depth whose
    // text is already known with the other separators.
    teleport(-1230.0f);
    h.frame();
    EXPECT_EQ(scoreText(), "Depth: 1,25 km");
}

// The save here still has gamesPlayed unset. The record itself moves to -1.25, but the banner and
// its sound are held back, since a first run has no earlier result to beat.
TEST_F(PlayerDepthTest, NoRecordBannerBeforeAFirstRunHasEnded)
{
    enterGameAndLand();
    teleport(-1230.0f);
    h.frame();
    EXPECT_FLOAT_EQ(player().recordScore, -1.25f);
    EXPECT_FALSE(h.find("AnnounceRecord").activeSelf());
    EXPECT_EQ(timesPlayed("record"), 0);
}

TEST_F(PlayerDepthTest, RecordBannerShowsOncePerRunWithOneSound)
{
    // Both values matter: gamesPlayed allows the banner, and -0.5 km is a record that the drop to
    // 1.25 km beats at once.
    PlayerData record;
    record.gamesPlayed = true;
    record.recordScore = -0.5f;
    writeSave(record);
    enterGameAndLand(); // loads the record again
    teleport(-1230.0f);
    h.frame();
    EXPECT_TRUE(h.find("AnnounceRecord").activeSelf());
    EXPECT_EQ(timesPlayed("record"), 1);

    // Falling deeper is a new record in every frame; the banner stays for 2.1 s from the first.
    h.simulateGameTime(2.0f);
    EXPECT_TRUE(h.find("AnnounceRecord").activeSelf());
    // In total 2.2 s have now passed, just over the banner's 2.1 s. Had each new record restarted
    // the timer, the banner would still be showing.
    h.simulateGameTime(0.2f);
    EXPECT_FALSE(h.find("AnnounceRecord").activeSelf());
    EXPECT_TRUE(player().announcements.recordAnnounced);

    h.simulateGameTime(1.0f);
    EXPECT_FALSE(h.find("AnnounceRecord").activeSelf()) << "no second banner in the same run";
    // The character kept falling during the simulated time, so the comparison is with the current
    // depth, not with the -1.25 of the first record frame.
    EXPECT_FLOAT_EQ(player().recordScore, player().depth.conversionToKM) << "the record keeps following the character";
    EXPECT_EQ(timesPlayed("record"), 1);
}

TEST_F(PlayerDepthTest, TheRecordTheRunBeganWithIsTakenAtTheStartAndKeptWhileTheRecordMoves)
{
    PlayerData record;
    record.gamesPlayed = true;
    record.recordScore = -0.5f;
    writeSave(record);
    h.frame();
    EXPECT_FALSE(player().depth.runStarted()) << "the menu is no run";

    enterGameAndLand();
    ASSERT_TRUE(player().depth.runStarted());
    EXPECT_FLOAT_EQ(player().depth.startRecord(), -0.5f);
    // The run starts with the record equal to its start record, and beats is strict, so -0.5
    // against -0.5 is no improvement.
    EXPECT_FALSE(player().depth.beats(player().recordScore));

    // The first frame below the old record already moves the record; the start record stays where it was.
    teleport(-1230.0f);
    // Both values have to be kept apart: were the start record to move along with recordScore,
    // beats would compare the record with itself and never be true.
    h.frame();
    EXPECT_FLOAT_EQ(player().recordScore, -1.25f);
    EXPECT_FLOAT_EQ(player().depth.startRecord(), -0.5f);
    EXPECT_TRUE(player().depth.beats(player().recordScore));
    EXPECT_FALSE(player().depth.beats(-0.5f)) << "equalling the old record beats nothing";
}

struct UnlockCase
{
    const char* name;
    float recordKm;
    int unlocked; // rows of the unlock table that open
};

// Reaching a row's depth exactly is enough to open it, so -3.0 and -2.999 fall on either side of
// the third row, and -11.0 opens the last.
const UnlockCase kUnlockCases[] = {{"ExactlyThreeKilometresOpensThreeRows", -3.0f, 3},
                                   {"JustAboveThreeKilometresOpensTwo", -2.999f, 2},
                                   {"ElevenKilometresOpensAll", -11.0f, 11}};

class PlayerUnlockTest : public PlayerDepthTest, public testing::WithParamInterface<UnlockCase>
{
};

TEST_P(PlayerUnlockTest, LoadedRecordUnlocksInTheFirstActiveFrameWithOneBannerAndOneSound)
{
    const UnlockCase& c = GetParam();
    PlayerData record;
    record.recordScore = c.recordKm;
    writeSave(record);
    enterGameAndLand();
    // The record is loaded and the game entered, but there has been no stick input yet. Ten frames
    // give an early unlock time to show itself.
    h.frame(10);
    EXPECT_FALSE(player().pirateUnlocked) << "nothing unlocks before the player is active";
    EXPECT_FALSE(h.find("AnnounceUnlocked").activeSelf());

    // Even this slight push counts as the first input and makes the player active, so the unlock
    // check runs in the very next frame.
    h.stick(0.03f, 0.0f);
    h.frame();
    const PlayerController& p = player();
    // The flags are listed in the order of the unlock table's rows, because the loop compares by
    // index: with 3 rows open, pirate, santa and hipster must be true and the other eight false.
    const bool flags[] = {p.pirateUnlocked, p.santaUnlocked,     p.hipsterUnlocked, p.wizardUnlocked,
                          p.cowboyUnlocked, p.vikingUnlocked,    p.doctorUnlocked,  p.agile_coachUnlocked,
                          p.sumoUnlocked,   p.astronautUnlocked, p.ninjaUnlocked};
    for (int row = 0; row < 11; ++row)
        EXPECT_EQ(flags[row], row < c.unlocked) << "row " << row;
    EXPECT_TRUE(h.find("AnnounceUnlocked").activeSelf());
    EXPECT_EQ(timesPlayed("unlock"), 1) << "one sound for every row opened in the frame";

    h.simulateGameTime(3.05f);
    EXPECT_FALSE(h.find("AnnounceUnlocked").activeSelf());
}
// GoogleTest accepts only letters, digits and underscores in these generated names, and they must
// be unique, so a new case needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Table, PlayerUnlockTest, testing::ValuesIn(kUnlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDepthTest, LevelRowsActStrictlyBelowTheirHeightEvenInTheMenu)
{
    // The cases share one scene and must stay in descending order, since a level once reached
    // stays reached. The last step passes rows 3 to 13 in a single frame, and the deepest one
    // leaves the colour indices at 13 and 14.
    const struct
    {
        float y;
        int startColor, endColor;
        const char* shown;  // null: nothing
        const char* hidden; // null: nothing to check
    } cases[] = {{-750.0f, 0, 0, nullptr, "Level1Scenery"},
                 {-750.5f, 0, 1, "Level1Lights", "Level2Scenery"},
                 {-1500.5f, 1, 2, "Level2Scenery", "Level13Scenery"},
                 {-13000.5f, 13, 14, "Level13Scenery", nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.y);
        const glm::vec4 fogBefore = fogColor();
        teleport(c.y);
        h.frame();
        EXPECT_EQ(player().depth.startColorIndex, c.startColor);
        EXPECT_EQ(player().depth.endColorIndex, c.endColor);
        if (c.shown != nullptr)
        {
            EXPECT_TRUE(h.find(c.shown).activeSelf());
        }
        else
        {
            EXPECT_EQ(fogColor(), fogBefore) << "no fade started";
        }
        if (c.hidden != nullptr)
        {
            EXPECT_FALSE(h.find(c.hidden).activeSelf());
        }
    }
}

TEST_F(PlayerDepthTest, EachLevelFadeStartsOnceInARunAndTheDeepestShows)
{
    // Both rows start a fade in this frame, 0 to 1 and 1 to 2, and the later row has to win.
    teleport(-1500.5f); // rows 1 and 2 in one frame
    h.frame();
    h.frame();
    const std::size_t running = h.scene().routines().liveCount();
    for (int i = 0; i < 20; ++i)
        h.frame();
    // The count may drop as routines finish, so only growth is an error: a fade restarted in each
    // frame would add to it.
    EXPECT_LE(h.scene().routines().liveCount(), running) << "no fade starts again below a level already met";
    EXPECT_EQ(player().depth.startColorIndex, 1);
    EXPECT_EQ(player().depth.endColorIndex, 2);

    h.simulateGameTime(5.1f);
    EXPECT_EQ(fogColor(), pool(2)) << "row 2's fade, not row 1's, is the one seen";
    EXPECT_EQ(groundFogColor(), pool(2));
    EXPECT_TRUE(h.find("Level1Scenery").activeSelf());
    EXPECT_TRUE(h.find("Level2Scenery").activeSelf());

    // Coming back up and down again does not replay a level's fade.
    teleport(20.05f);
    h.frame();
    teleport(-1500.5f);
    h.frame();
    // One second into a replayed fade the fog would be a mix of two colours, so an exact match
    // with colour 2 shows that none is running.
    h.simulateGameTime(1.0f);
    EXPECT_EQ(fogColor(), pool(2));
}

TEST_F(PlayerDepthTest, AFadeStartedWhileAnotherRunsTakesTheFogOver)
{
    teleport(-750.5f);
    h.frame();
    h.simulateGameTime(2.0f); // row 1's fade is under way
    teleport(-1500.5f);
    h.frame(); // row 2's fade starts in the frame step; row 1's would resume after it in the same frame
    const float firstStep = h.scene().time().frameDelta();
    // The new fade starts from row 2's own start colour, not from the mix that row 1 had reached
    // after 2 of its 5 seconds. A first step of 0.01 s, for example, gives colour 2 a weight of
    // 0.002.
    const glm::vec4 expected = pool(1) * (1.0f - firstStep / 5.0f) + pool(2) * (firstStep / 5.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(fogColor()[i], expected[i], 1e-5f) << "row 2's fade is the one seen";
    h.simulateGameTime(5.1f);
    EXPECT_EQ(fogColor(), pool(2)) << "five seconds after reaching row 2";
}

TEST_F(PlayerDepthTest, FogFadeReachesTheEndColourAfterFiveSecondsOfGameTime)
{
    teleport(-750.5f); // one frame below row 1 starts a single fade from colour 0 to colour 1
    h.frame();
    const float firstStep = h.scene().time().frameDelta();
    // Going back above the first level keeps the character from falling into another row, and
    // shows that a fade runs on after its level is left.
    teleport(20.05f);
    const glm::vec4 expectedFirst = pool(0) * (1.0f - firstStep / 5.0f) + pool(1) * (firstStep / 5.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(fogColor()[i], expectedFirst[i], 1e-5f);
    EXPECT_EQ(groundFogColor(), fogColor()) << "the ground fog follows the fog";

    // The first step already counts towards the fade, so it is taken off to arrive at 2.5 s, half
    // of the five.
    h.simulateGameTime(2.5f - firstStep);
    const glm::vec4 halfway = pool(0) * 0.5f + pool(1) * 0.5f;
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(fogColor()[i], halfway[i], 0.01f);

    // This brings the total to about 5.02 s, just past the end, where the fog must equal the end
    // colour exactly and not merely come close.
    h.simulateGameTime(2.52f);
    EXPECT_EQ(fogColor(), pool(1));
    EXPECT_EQ(groundFogColor(), pool(1));
    h.simulateGameTime(1.0f);
    EXPECT_EQ(fogColor(), pool(1)) << "the fade has ended";
}
} // namespace deepshaft::test
