/*
 * Pins down the order of work within an engine frame and how real time becomes game time. Journal
 * behaviours write a label for each hook they receive, and the tests compare the whole journal
 * with the expected sequence. The timing tests read the scene clock and the count of physics steps
 * instead. Objects are added first, then creation is finished, then frames run.
 */
#include "platform/runtime/Engine.h"

#include "platform/core/Scene.h"
#include "platform/core/TestBehaviours.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace deepshaft::test
{
namespace
{
// Members are built in declaration order, so the log exists before the scene that takes it, and
// the scene before the engine.
struct EngineFixture : testing::Test
{
    EngineLog log;
    Scene scene{log};
    Engine engine{scene};
    std::vector<std::string> journal;

    JournalBehaviour& add(const std::string& label, int order = 0)
    {
        return scene.addComponent<JournalBehaviour>(scene.createObject(label), &journal, label, order);
    }
};
} // namespace

TEST_F(EngineFixture, FrameRunsPhysicsThenFramesThenRoutinesThenAfterFrame)
{
    // Added first but with the higher order, so the expected sequence can only come from the order
    // value and not from creation.
    JournalBehaviour& late = add("late", 5);
    add("early", -200);
    scene.finishCreation();
    journal.clear();
    late.waitThenNote(0.0f, "wait");
    // Drops whatever starting the wait has noted, so the journal holds the frame's entries alone.
    journal.clear();
    engine.frame(0.02f); // exactly one physics step at time scale 1
    const std::vector<std::string> expected = {"early:start",   "late:start",  "early:physics",
                                               "late:physics",  "early:frame", "late:frame",
                                               "late:wait-end", "early:after", "late:after"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineFixture, AllCreationHooksRunBeforeAnyStart)
{
    add("a");
    add("b");
    scene.finishCreation();
    // A frame of zero length still starts and updates behaviours but owes no physics step, hence
    // no physics entries below.
    engine.frame(0.0f);
    const std::vector<std::string> expected = {"a:create", "b:create", "a:start", "b:start",
                                               "a:frame",  "b:frame",  "a:after", "b:after"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineFixture, PhysicsStepsFollowGameTimeAndStopWhilePaused)
{
    add("body");
    scene.finishCreation();
    scene.time().setTimeScale(0.8f);
    for (int i = 0; i < 60; ++i)
        engine.frame(1.0f / 60.0f);
    // 0.8 s of game time at 0.02 s a step.
    EXPECT_EQ(engine.physicsStepsRun(), 40u);
    EXPECT_NEAR(scene.time().clock(), 0.8, 1e-5);
    scene.time().setTimeScale(0.0f);
    for (int i = 0; i < 60; ++i)
        engine.frame(1.0f / 60.0f);
    EXPECT_EQ(engine.physicsStepsRun(), 40u);
    EXPECT_NEAR(scene.time().clock(), 0.8, 1e-5);
}

TEST_F(EngineFixture, LongRealFramesAreCut)
{
    scene.time().setTimeScale(1.0f);
    engine.frame(5.0f);
    EXPECT_NEAR(scene.time().clock(), 1.0 / 3.0, 1e-6);
}

TEST_F(EngineFixture, TimeScaleSetDuringAFrameHoldsForTheNext)
{
    scene.time().setTimeScale(1.0f);
    engine.frame(0.1f);
    // Time already counted keeps its old scale: the clock stays at 0.1, and the next frame adds
    // 0.1 * 0.5 to reach 0.15.
    scene.time().setTimeScale(0.5f);
    EXPECT_NEAR(scene.time().clock(), 0.1, 1e-6);
    engine.frame(0.1f);
    EXPECT_NEAR(scene.time().clock(), 0.15, 1e-6);
}
} // namespace deepshaft::test
