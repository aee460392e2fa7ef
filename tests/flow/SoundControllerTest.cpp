// The sound switch: registration, the audio pause it sets every frame, and the sound choice it carries
// across scene reloads.
#include "flow/FlowScene.h"

namespace deepshaft::test
{
TEST(SoundController, FirstSwitchRegistersWithSoundOnAndAudioRunning)
{
    FlowScene s;
    s.start();
    ASSERT_NE(SoundController::registered(), nullptr);
    EXPECT_EQ(SoundController::registered(), &s.h.get<SoundController>("SoundBox"));
    EXPECT_TRUE(SoundController::registered()->sound);
    EXPECT_TRUE(s.gm().sound);
    EXPECT_FALSE(s.h.audio().paused());
}

TEST(SoundController, PauseFollowsTheSwitchEveryFrameEvenWhenUnchanged)
{
    FlowScene s;
    s.start();
    SoundController& soundSwitch = s.h.get<SoundController>("SoundBox");

    s.h.audio().setPaused(true); // something else paused the audio
    s.h.frame();
    EXPECT_FALSE(s.h.audio().paused());

    s.gm().sound = false; // handed to the switch in the same frame, before the switch sets the pause
    s.h.frame();
    EXPECT_FALSE(soundSwitch.sound);
    EXPECT_TRUE(s.h.audio().paused());
    s.h.audio().setPaused(false);
    s.h.frame();
    EXPECT_TRUE(s.h.audio().paused());
}

TEST(SoundController, SoundTurnedOffSurvivesBackToMenuAndTheCopyRemovesItself)
{
    FlowScene s;
    s.start();
    SceneObject survivor = s.h.find("SoundBox");
    s.h.tap("SoundButton");
    ASSERT_TRUE(s.h.audio().paused());

    s.h.tap("PlayButton");
    s.gm().BackToMenu();
    s.h.frame(); // the fresh scene loads at the end of this frame
    s.h.frame(); // and starts here

    EXPECT_TRUE(survivor.alive());
    EXPECT_EQ(s.h.scene().findAll("SoundBox").size(), 1u);
    EXPECT_EQ(SoundController::registered(), survivor.component<SoundController>());
    EXPECT_FALSE(survivor.component<SoundController>()->sound);
    EXPECT_TRUE(s.h.audio().paused());

    // The fresh controller took the choice from the survivor and shows it.
    EXPECT_FALSE(s.gm().sound);
    EXPECT_FALSE(s.active("SoundOn"));
    EXPECT_TRUE(s.active("SoundOff"));

    s.h.tap("SoundButton");
    EXPECT_FALSE(s.h.audio().paused());
}
} // namespace deepshaft::test
