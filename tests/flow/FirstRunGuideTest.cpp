// The first-run guide shows each coach mark until the player has done its thing once, remembers that in
// the settings across scene loads, and the meters keep their words until every colour has charged. The
// settings panel's vibration choice is kept in the settings and the buzzes follow it.
#include "platform/core/Scene.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

#include "persistence/SettingKeys.h"
#include "player/PlayerController.h"
#include "support/BuiltInRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace deepshaft::test
{
namespace
{
class GuideRun : public BuiltInRun
{
  public:
    bool shown(const std::string& name) { return scene().find(name).activeInHierarchy(); }
    Settings& settings() { return scene().system<Settings>(); }
    bool seen(const std::string& guide) { return settings().has(settings::kGuidesSeen, guide); }
};
} // namespace

TEST(FirstRunGuideTest, EachMarkShowsUntilItsThingIsDoneOnceAndStaysDoneAfterAReload)
{
    GuideRun run;
    run.run("frames 2");
    EXPECT_FALSE(run.shown("StickGuide")) << "not in the main menu";
    run.run("tap PlayButton\nwait 0.5");
    EXPECT_TRUE(run.shown("StickGuide"));
    EXPECT_FALSE(run.shown("JumpGuide"));
    EXPECT_TRUE(run.shown("Resource1BarWord"));
    EXPECT_EQ(run.scene().find("Resource1BarWord").component<Text>()->text, "Green");
    EXPECT_EQ(run.scene().find("HealthBarIconLetter").component<Text>()->text, "\xE2\x99\xA5") << "the heart";

    // The thumb steers: the stick's mark is done, and the jump's shows.
    run.run("stick 0 0.8\nframes 3\nstick 0 0\nframes 2");
    EXPECT_TRUE(run.seen("stick"));
    EXPECT_FALSE(run.shown("StickGuide"));
    EXPECT_TRUE(run.shown("JumpGuide"));
    run.run("jump\nframes 3");
    EXPECT_TRUE(run.seen("jump"));
    EXPECT_FALSE(run.shown("JumpGuide"));

    // Back to the menu reloads the scene: the next run shows neither mark again.
    run.run("wait 1.5\ntap PauseButton\ntap PauseHomeButton\nframes 2\ntap PlayButton\nwait 0.5");
    EXPECT_FALSE(run.shown("StickGuide"));
    run.run("stick 0 0.8\nframes 3\nstick 0 0\nframes 2");
    EXPECT_FALSE(run.shown("JumpGuide"));
}

TEST(FirstRunGuideTest, APadOfAColourNotYetChargedIsNamedUntilItCharges)
{
    GuideRun run;
    run.run("tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0");
    // The first platform's green pad, as the playing screenshot stands on it.
    run.run("teleport 0 -9 4\nwait 0.3");
    EXPECT_FALSE(run.shown("PadGuide")) << "one mark at a time: the stick's comes first";
    run.run("stick 0 0.8\nframes 2\nstick 0 0\nteleport 0 -9 4\nwait 0.3");
    const Text& line = *run.scene().find("PadGuide").component<Text>();
    ASSERT_TRUE(run.shown("PadGuide"));
    // In the screen's middle band.
    const UiRect rect = run.scene().find("PadGuide").component<Widget>()->screenRect();
    const float screenHeight = run.scene().input().screenSize.y;
    EXPECT_GE(rect.min.y, 0.3f * screenHeight);
    EXPECT_LE(rect.max.y, 0.8f * screenHeight);
    const std::string first = line.text;
    EXPECT_EQ(first.rfind("Step on ", 0), 0u) << first;
    // Charging every colour retires every pad line and the meters' words.
    for (const char* banner : {"AnnounceRsrc1Charge", "AnnounceRsrc2Charge", "AnnounceRsrc3Charge"})
        run.scene().find(banner).setActive(true);
    run.run("frames 2");
    for (const char* guide : {"pad1", "pad2", "pad3"})
        EXPECT_TRUE(run.seen(guide)) << guide;
    EXPECT_FALSE(run.shown("PadGuide"));
    EXPECT_FALSE(run.shown("Resource1BarWord"));
}

TEST(VibrationSettingTest, BuzzesFollowThePanelsSwitchAndTheChoiceIsKept)
{
    GuideRun run;
    const Haptics& haptics = run.scene().system<Haptics>();
    run.run("frames 2");
    EXPECT_FALSE(run.scene().find("VibrationSwitch")) << "the settings panel is the one place that switches it";
    // A death by an obstacle: one long buzz.
    run.run("tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0\nwait 0.3");
    PlayerController::instance->hazards.playerDiesByObstacle = true;
    run.run("frames 3");
    ASSERT_FALSE(haptics.buzzes().empty());
    EXPECT_EQ(haptics.buzzes().back(), 400);
    const std::size_t before = haptics.buzzes().size();

    // Switched off on the settings panel of the main menu, which the game over's Menu button brings back.
    run.run(
        "wait 3\ntap HomeButton\nframes 2\ntap SettingsButton\ntap VibrationButton\ntap SettingsBackButton\nframes 2");
    EXPECT_FALSE(run.settings().get(settings::kVibration));
    EXPECT_FALSE(haptics.enabled());
    run.run("tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0\nwait 0.3");
    PlayerController::instance->hazards.playerDiesByObstacle = true;
    run.run("frames 3");
    EXPECT_EQ(haptics.buzzes().size(), before) << "switched off, the death is silent to the hand";
    // The scene's reload keeps the choice, and switching it on again brings the buzzes back.
    run.run("wait 3\ntap HomeButton\nframes 2");
    EXPECT_FALSE(haptics.enabled()) << "the choice survives the scene's reload";
    run.run("tap SettingsButton\ntap VibrationButton\ntap SettingsBackButton\nframes 2");
    EXPECT_TRUE(haptics.enabled());
    run.run("tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0\nwait 0.3");
    PlayerController::instance->hazards.playerDiesByObstacle = true;
    run.run("frames 3");
    EXPECT_EQ(haptics.buzzes().size(), before + 1);
}

TEST(VibrationSettingTest, AHardLandingBuzzesShortly)
{
    GuideRun run;
    const Haptics& haptics = run.scene().system<Haptics>();
    run.run("tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0\nwait 0.5\njump\nwait 2.5");
    EXPECT_TRUE(haptics.buzzes().empty()) << "a jump's landing is soft";
    const glm::vec3 at = PlayerController::instance->object().transform().worldPosition();
    PlayerController::instance->object().transform().setWorldPosition(at + glm::vec3(0.0f, 16.0f, 0.0f));
    run.run("wait 2");
    ASSERT_EQ(haptics.buzzes().size(), 1u);
    EXPECT_EQ(haptics.buzzes().front(), 35);
}
} // namespace deepshaft::test
