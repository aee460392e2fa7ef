// The responses beside the rules, on the built-in scene: they answer what the player does and never
// change what the rules do.
#include "platform/audio/AudioOutput.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "feedback/DepthMusic.h"
#include "feedback/LevelAnnouncer.h"
#include "feedback/NextUnlockText.h"
#include "feedback/PlayerFeedback.h"
#include "flow/GameManager.h"
#include "player/DepthRules.h"
#include "player/PlayerController.h"
#include "support/BuiltInRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace deepshaft::test
{
namespace
{
// The run with the player's and the panels' parts at hand.
class FeedbackRun : public BuiltInRun
{
  public:
    using BuiltInRun::BuiltInRun;
    // Looks the player up through the static instance on each call, so a run with its scene has to
    // exist first.
    PlayerController& player() { return *PlayerController::instance; }
    // Returns a copy of the text as it stands now, so call it again after running more frames. The
    // lookup is dereferenced unchecked: the named object must itself carry a Text.
    std::string text(const std::string& name) { return scene().find(name).component<Text>()->text; }
    // Into play, the character in control on the start floor.
    void play() { run("tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0\nwait 0.5"); }
};
} // namespace

// Records are heights in kilometres, so deeper is more negative, while the line shows a positive
// depth. The name at index i opens at i + 1 km: a record of -2.5 has passed 1 and 2 km, which
// leaves the third name, at 3 km.
TEST(NextUnlock, NamesTheNextCharacterAndItsDepth)
{
    const std::string names = "Pirate,Santa,Hipster";
    const struct
    {
        // The pairs sit on both sides of an unlock depth: -0.99 is still short of the first, and
        // exactly -1.0 has already opened it. NaN counts as no record.
        float record;
        const char* line;
    } cases[] = {
        {0.0f, "Next: Pirate at 1 km"},          {-0.99f, "Next: Pirate at 1 km"},
        {-1.0f, "Next: Santa at 2 km"},          {-2.5f, "Next: Hipster at 3 km"},
        {-3.0f, "Every character unlocked!"},    {-250.0f, "Every character unlocked!"},
        {2.0f, "Next: Pirate at 1 km"}, // a record above the start
        {std::nanf(""), "Next: Pirate at 1 km"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextUnlockText::lineFor(c.record, names), c.line) << c.record;
    EXPECT_EQ(NextUnlockText::lineFor(-1.0f, ""), "Every character unlocked!");
}

TEST(NextUnlock, TheRecordScreenShowsItUnderTheRecord)
{
    // The argument is the stored record. At 5.5 km down five unlock depths are passed, so the
    // sixth, at 6 km, is next.
    FeedbackRun run(-5.5f);
    run.run("tap ScoreButton\nframes 1");
    EXPECT_EQ(run.text("NextUnlockText"), "Next: Viking at 6 km");
}

TEST(GameOverCause, SaysWhatEndedTheRun)
{
    // Each meter run dry in turn; then a blade and a fireball strike, as the player records them.
    const struct
    {
        const char* name;
        // Only changes the player's state. The game over itself has to come from the frames run
        // afterwards.
        void (*kill)(PlayerController&);
        const char* line;
    } cases[] = {
        {"green", [](PlayerController& p) { p.meters.level[0] = 0.2f; }, "Out of green energy"},
        {"blue", [](PlayerController& p) { p.meters.level[1] = 0.2f; }, "Out of blue energy"},
        {"yellow", [](PlayerController& p) { p.meters.level[2] = 0.2f; }, "Out of yellow energy"},
        {"blade",
         [](PlayerController& p)
         {
             // Blade and fireball raise the same death flag below, so this value is what tells
             // their two lines apart.
             p.hazards.runEnd = RunEnd::Blade;
             p.hazards.playerDiesByObstacle = true;
         },
         "Cut by a blade"},
        {"fireball",
         [](PlayerController& p)
         {
             p.hazards.runEnd = RunEnd::Fireball;
             p.hazards.playerDiesByObstacle = true;
         },
         "Hit by a fireball"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new run for each case, so the cause starts empty and the count of one "Death" belongs
        // to this death alone.
        FeedbackRun run;
        run.play();
        EXPECT_TRUE(run.text("GameOverCause").empty());
        c.kill(run.player());
        run.run("wait 2.5");
        ASSERT_TRUE(GameManager::registered()->GameOver());
        EXPECT_EQ(run.text("GameOverCause"), c.line);
        EXPECT_EQ(run.played("Death"), 1);
        EXPECT_TRUE(run.scene().find("DeathBurst").activeSelf());
    }
}

TEST(PlayerFeedbackTest, AJumpSoundsAndTheLandingRaisesDust)
{
    FeedbackRun run;
    run.play();
    EXPECT_EQ(run.played("Jump"), 0);
    EXPECT_FALSE(run.scene().find("LandingDust").activeSelf()) << "no dust before any fall";
    run.run("jump\nwait 2");
    EXPECT_EQ(run.played("Jump"), 1);
    EXPECT_EQ(run.played("Land"), 1);
    // Dust was inactive before the jump, so finding it active here ties it to the landing.
    const SceneObject dust = run.scene().find("LandingDust");
    EXPECT_TRUE(dust.activeSelf());
    EXPECT_GT(run.played("Button"), 0) << "the play button clicked";
}

TEST(PlayerFeedbackTest, AMeterBelowAQuarterPulsesAndWarnsOnce)
{
    FeedbackRun run;
    run.play();
    Image& fill = *run.scene().find("Resource2BarFill").component<Image>();
    // A copy taken before the meter drops, while `fill` is a reference that follows the live
    // colour.
    const glm::vec4 own = fill.color;
    // Just under a quarter of a full meter of 100.
    run.player().meters.level[1] = 24.0f;
    bool pulsed = false;
    // A pulse may pass through the meter's own colour on some frames, so one differing frame out
    // of thirty is enough.
    for (int i = 0; i < 30; ++i)
    {
        run.run("frames 1");
        pulsed = pulsed || fill.color != own;
    }
    EXPECT_TRUE(pulsed);
    EXPECT_EQ(run.played("LowMeter"), 1) << "one warning per drop, not one per frame";
    // Charged again: the meter is its own colour and may warn again next time.
    run.player().meters.level[1] = 80.0f;
    run.run("frames 1");
    EXPECT_EQ(fill.color, own);
    // The count is cumulative: the rise to 80 rearmed the warning, so this second drop brings it
    // to two.
    run.player().meters.level[1] = 20.0f;
    run.run("frames 2");
    EXPECT_EQ(run.played("LowMeter"), 2);
}

TEST(PlayerFeedbackTest, NothingPlaysWhileSoundIsOff)
{
    FeedbackRun run;
    // Sound goes off before play starts, so the play button's click falls in the silent part too.
    // "Button" staying at zero also means that this tap makes no click.
    run.run("tap SoundButton\nframes 1");
    run.play();
    run.run("jump\nwait 2");
    for (const char* clip : {"Jump", "Land", "Button"})
        EXPECT_EQ(run.played(clip), 0) << clip;
    EXPECT_TRUE(run.audio().paused()) << "the music holds under the global pause";
}

TEST(DepthMusicTest, EachDepthBandHasItsLoop)
{
    FeedbackRun run;
    run.run("frames 1");
    EXPECT_EQ(run.audio().music(), "Music1") << "the menus play the surface loop";
    const DepthMusic& music = *run.scene().find("Feedback").component<DepthMusic>();
    const struct
    {
        // A positive depth, unlike the negative records above. A limit belongs to the deeper band,
        // as 3.49 and 3.5 show, and the last band has no lower end.
        float km;
        int band;
    } bands[] = {{0.0f, 0}, {3.49f, 0}, {3.5f, 1}, {6.9f, 1}, {7.0f, 2}, {10.0f, 3}, {500.0f, 3}};
    for (const auto& b : bands)
        EXPECT_EQ(music.bandAt(b.km), b.band) << b.km;
    run.play();
    // A kilometre is 1000 units of height, so this is about 10.5 km down, in band 3. Bands count
    // from 0 and the clips from 1, hence "Music4".
    run.run("teleport 0 -10500 0\nframes 2");
    EXPECT_EQ(run.audio().music(), "Music4");
}

TEST(PanelFadesTest, APanelFadesInAndEndsInItsOwnColours)
{
    FeedbackRun run;
    Image& panel = *run.scene().find("ScoreMenu").component<Image>();
    Text& line = *run.scene().find("RecordScoreText").component<Text>();
    // Taken before the panel is first shown, since the fade changes these same live colours.
    const float panelAlpha = panel.color.a, lineAlpha = line.color.a;
    run.run("tap ScoreButton");
    EXPECT_LT(panel.color.a, panelAlpha);
    EXPECT_LT(line.color.a, lineAlpha);
    run.run("wait 0.5");
    // Compared exactly: the fade has to finish on the stored alpha itself, not merely close to it.
    EXPECT_EQ(panel.color.a, panelAlpha);
    EXPECT_EQ(line.color.a, lineAlpha);
    // Shown again later: the same fade, back to the same colours.
    run.run("tap ScoreBackButton\ntap ScoreButton\nwait 0.5");
    // A fade that took a half-faded alpha for the panel's own colour on reopening would end too
    // faint here.
    EXPECT_EQ(panel.color.a, panelAlpha);
}
} // namespace deepshaft::test

namespace deepshaft::test
{
TEST(LevelBanner, NamesTheLevelAndItsNumber)
{
    // The doubled comma leaves the third entry empty but keeps its place, so "Crystal grotto"
    // stays level 4. Level 3 has an empty name, and levels 0 and 5 lie outside the list; all three
    // show the number alone.
    const std::string names = "Daylight quarry,Mossy well,,Crystal grotto";
    const struct
    {
        int level;
        const char* line;
    } cases[] = {{1, "Level 1: Daylight quarry"},
                 {2, "Level 2: Mossy well"},
                 {3, "Level 3"},
                 {4, "Level 4: Crystal grotto"},
                 {5, "Level 5"},
                 {0, "Level 0"}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelAnnouncer::lineFor(c.level, names), c.line) << c.level;
    // The banner's level: the levels begin strictly below their heights.
    EXPECT_EQ(levelsBelow(-750.0f), 0);
    EXPECT_EQ(levelsBelow(-750.5f), 1);
    EXPECT_EQ(levelsBelow(-3600.0f), 4);
    // The count stops at 13 however deep the height is.
    EXPECT_EQ(levelsBelow(-99999.0f), 13);
}

TEST(LevelBanner, EnteringALevelShowsItsBannerForAboutTwoSecondsWithASound)
{
    FeedbackRun run;
    run.play();
    SceneObject banner = run.scene().find("LevelBanner");
    EXPECT_FALSE(banner.activeInHierarchy()) << "no banner on the surface";
    // Ten units below the first level's height of -750.
    run.run("teleport 0 -760 0\nframes 2");
    EXPECT_TRUE(banner.activeInHierarchy());
    EXPECT_EQ(run.text("LevelBannerText"), "Level 1: Daylight quarry");
    EXPECT_EQ(run.played("LevelEnter"), 1);
    run.run("wait 1.5");
    EXPECT_TRUE(banner.activeInHierarchy()) << "still showing after 1.5 s";
    // Brings the total to 2.5 seconds. The two checks leave room on either side of the banner's
    // end, so its exact length may shift a little.
    run.run("wait 1");
    EXPECT_FALSE(banner.activeInHierarchy()) << "gone after 2.5 s";
    run.run("frames 30");
    EXPECT_EQ(run.played("LevelEnter"), 1) << "a level is announced once";
    // Straight down past three level heights: the level reached is the one announced.
    run.run("teleport 0 -3600 0\nframes 2");
    EXPECT_TRUE(banner.activeInHierarchy());
    EXPECT_EQ(run.text("LevelBannerText"), "Level 4: Crystal grotto");
    // One more than before, not three more: levels 2 and 3, skipped by the teleport, make no sound
    // of their own.
    EXPECT_EQ(run.played("LevelEnter"), 2);
}
} // namespace deepshaft::test
