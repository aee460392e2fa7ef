// The goals beside the rules: the game-over panel's record, "New record!" and next character, and the
// band at the record depth in the shaft.
#include "platform/core/Scene.h"
#include "platform/ui/Portrait.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include "feedback/BestDepthRing.h"
#include "feedback/GameOverGoals.h"
#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "support/BuiltInRun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace deepshaft::test
{
namespace
{
class GoalsRun : public BuiltInRun
{
  public:
    using BuiltInRun::BuiltInRun;
    std::string text(const std::string& name) { return scene().find(name).component<Text>()->text; }
    bool shown(const std::string& name) { return scene().find(name).activeInHierarchy(); }
    void play() { run("tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0\nwait 0.5"); }
    // Into play, then down to `y` and a blade's death there (the ring and the record see the fall).
    void dieAt(float y)
    {
        play();
        PlayerController::instance->object().transform().setWorldPosition({0.0f, y, 0.0f});
        run("frames 2");
        PlayerController::instance->hazards.spilledBlood.setActive(true);
        PlayerController::instance->hazards.playerDiesByObstacle = true;
        run("wait 2.5");
        ASSERT_TRUE(GameManager::registered()->GameOver());
    }
};
} // namespace

TEST(GameOverGoalsTest, NextCharacterDistanceAndProgress)
{
    const struct
    {
        float record;
        int row;
        float kmToGo;
        float progress;
    } cases[] = {
        {0.0f, 0, 1.0f, 0.0f},          // a first start
        {-0.35f, 0, 0.65f, 0.35f},      // on the way to the first unlock
        {-0.999f, 0, 0.01f, 0.999f},    // a hair short still reads as a hundredth to go
        {-1.0f, 1, 1.0f, 0.0f},         // exactly at an unlock depth: it is open, the next one is the goal
        {-2.73f, 2, 0.27f, 0.73f},      // a record between unlocks
        {-10.5f, 10, 0.5f, 0.5f},       // the last one locked
        {-11.0f, -1, 0.0f, 1.0f},       // everyone open
        {-400.0f, -1, 0.0f, 1.0f},      //
        {3.0f, 0, 1.0f, 0.0f},          // a record above the start counts as none
        {std::nanf(""), 0, 1.0f, 0.0f}, // a damaged value counts as none
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.record);
        const NextCharacterGoal goal = GameOverGoals::goalFor(c.record);
        EXPECT_EQ(goal.row, c.row);
        EXPECT_NEAR(goal.kmToGo, c.kmToGo, 1e-4f);
        EXPECT_NEAR(goal.progress, c.progress, 1e-3f);
    }
    const std::vector<std::string> names{"Pirate", "Santa", "Hipster"};
    const Culture culture;
    EXPECT_EQ(GameOverGoals::goalLine(GameOverGoals::goalFor(-0.35f), names, culture), "0.65 km to Pirate");
    EXPECT_EQ(GameOverGoals::goalLine(GameOverGoals::goalFor(-2.73f), names, culture), "0.27 km to Hipster");
    EXPECT_EQ(GameOverGoals::goalLine(GameOverGoals::goalFor(-11.0f), names, culture), "Every character unlocked");
}

TEST(GameOverGoalsTest, APanelAfterANewRecordShowsItAndTheNextCharacter)
{
    GoalsRun run(-0.05f);
    run.dieAt(-330.0f); // deeper than the record of 0.05 km, and the dead character falls on a little
    // The record is this run's depth, as the rules' own line gives it.
    const std::string depthLine = run.text("ScorePerGameText");
    ASSERT_EQ(depthLine.rfind("Depth reached: ", 0), 0u);
    const std::string depth = depthLine.substr(15, depthLine.find(' ', 15) - 15);
    EXPECT_EQ(run.text("RecordText"), "Record: " + depth + " km");
    EXPECT_TRUE(run.shown("NewRecordText"));
    const float km = std::stof(depth);
    ASSERT_GT(km, 0.3f);
    ASSERT_LT(km, 1.0f);
    const std::string goal = run.text("NextGoalText");
    EXPECT_NEAR(std::stof(goal), 1.0f - km, 0.0101f) << goal;
    EXPECT_NE(goal.find(" km to Pirate"), std::string::npos) << goal;
    EXPECT_NEAR(run.scene().find("NextGoalBar").component<Slider>()->normalizedValue(), km, 0.01f);
    EXPECT_EQ(run.scene().find("NextGoalPortrait").component<Portrait>()->model, run.scene().find("Model2"));
}

TEST(GameOverGoalsTest, ARunShortOfTheRecordShowsNoNewRecord)
{
    GoalsRun run(-3.5f);
    run.dieAt(-330.0f);
    EXPECT_EQ(run.text("RecordText"), "Record: 3.50 km");
    EXPECT_FALSE(run.shown("NewRecordText"));
    EXPECT_EQ(run.text("NextGoalText"), "0.50 km to Wizard");
    EXPECT_EQ(run.scene().find("NextGoalPortrait").component<Portrait>()->model, run.scene().find("Model5"));
}

TEST(GameOverGoalsTest, EveryCharacterUnlockedHidesThePortraitAndBar)
{
    GoalsRun run(-12.0f);
    run.dieAt(-330.0f);
    EXPECT_EQ(run.text("NextGoalText"), "Every character unlocked");
    EXPECT_FALSE(run.shown("NextGoal"));
    EXPECT_TRUE(run.shown("NextGoalText"));
}

TEST(BestDepthRingTest, NoRecordNoBand)
{
    GoalsRun run;
    run.play();
    EXPECT_FALSE(run.shown("BestDepthBand"));
    EXPECT_FALSE(run.shown("BestDepthLabel"));
}

TEST(BestDepthRingTest, TheBandStandsAtTheRecordAndFlashesOnceWhenPassed)
{
    GoalsRun run(-0.09f);
    run.play();
    const auto* ring = run.scene().find("BestDepthRing").component<BestDepthRing>();
    ASSERT_TRUE(run.shown("BestDepthBand"));
    EXPECT_NEAR(ring->height(), 20.0f - 90.0f, 1e-3f);
    EXPECT_NEAR(run.scene().find("BestDepthRing").transform().worldPosition().y, -70.0f, 1e-3f);
    EXPECT_FALSE(ring->passed());

    // Falling toward it: the label names the record while the band is near and in view.
    PlayerController::instance->object().transform().setWorldPosition({10.0f, -56.0f, 10.0f});
    run.run("frames 3");
    EXPECT_TRUE(run.shown("BestDepthLabel"));
    EXPECT_EQ(run.text("BestDepthLabel"), "Best 0.09 km");
    EXPECT_EQ(run.played("BestPassed"), 0);

    // Below it: a flash (the bars thicken and whiten) and the sound, once.
    PlayerController::instance->object().transform().setWorldPosition({10.0f, -75.0f, 10.0f});
    run.run("frames 2");
    EXPECT_TRUE(ring->passed());
    EXPECT_EQ(run.played("BestPassed"), 1);
    const SceneObject bar = run.scene().find("BestBandEast");
    EXPECT_GT(bar.transform().localScale().y, 1.5f);
    EXPECT_FALSE(run.shown("BestDepthLabel"));
    run.run("wait 2");
    EXPECT_EQ(run.played("BestPassed"), 1);
    EXPECT_NEAR(bar.transform().localScale().y, 1.0f, 1e-4f) << "the flash settles";
}
} // namespace deepshaft::test
