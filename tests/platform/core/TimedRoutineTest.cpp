/*
 * Checks how routines started on a component are stepped by engine frames: when they first run,
 * how their waits follow game time, and what ends them. The fixture builds a scene with one
 * journal-keeping owner and runs a first frame. Each test then starts routines on that owner,
 * passes frame lengths to the engine by hand, and reads the outcome from the shared journal or the
 * count of live routines.
 */
#include "platform/core/TimedRoutine.h"

#include "platform/core/Scene.h"
#include "platform/core/TestBehaviours.h"
#include "platform/runtime/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace deepshaft::test
{
namespace
{
struct RoutineFixture : testing::Test
{
    EngineLog log;
    Scene scene{log};
    Engine engine{scene};
    std::vector<std::string> journal;
    JournalBehaviour* owner = nullptr;

    void SetUp() override
    {
        owner = &scene.addComponent<JournalBehaviour>(scene.createObject("Owner"), &journal, "o");
        scene.finishCreation();
        engine.frame(0.0f);
        // Cleared after the first frame, so hooks noted during setup are gone and
        // FirstStepRunsAtOnce can expect exactly one entry.
        journal.clear();
    }
    bool noted(const std::string& entry) const
    {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
};
} // namespace

TEST_F(RoutineFixture, FirstStepRunsAtOnce)
{
    owner->waitThenNote(1.0f, "w");
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0], "o:w-begin");
}

TEST_F(RoutineFixture, WaitsAreInGameTimeAndHoldWhilePaused)
{
    scene.time().setTimeScale(0.8f);
    owner->waitThenNote(1.5f, "death");
    // 1.5 s of game time at 0.8 is 1.875 s of real time: 112 frames of 1/60 are not enough, 113 are.
    for (int i = 0; i < 112; ++i)
        engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(noted("o:death-end"));
    scene.time().setTimeScale(0.0f);
    for (int i = 0; i < 100; ++i)
        engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(noted("o:death-end")) << "pause holds the wait";
    scene.time().setTimeScale(0.8f);
    // The 112 frames gave 112 / 60 * 0.8 = 1.493 s of game time and the paused ones add nothing;
    // this frame makes it 1.507 s.
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(noted("o:death-end"));
}

TEST_F(RoutineFixture, ZeroWaitResumesInTheNextFrame)
{
    owner->waitThenNote(0.0f, "z");
    EXPECT_FALSE(noted("o:z-end"));
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(noted("o:z-end"));
}

TEST_F(RoutineFixture, NextFrameStepsOncePerFrame)
{
    owner->everyFrame(3);
    EXPECT_TRUE(noted("o:tick0"));
    engine.frame(0.0f);
    EXPECT_TRUE(noted("o:tick1"));
    EXPECT_FALSE(noted("o:tick2"));
    engine.frame(0.0f);
    EXPECT_TRUE(noted("o:tick2"));
    // The routine also waits after its last tick, so it needs this third frame to leave its loop
    // and end.
    engine.frame(0.0f);
    EXPECT_EQ(scene.routines().liveCount(), 0u);
}

TEST_F(RoutineFixture, RoutinesEndWithTheirObject)
{
    owner->waitThenNote(0.1f, "gone");
    scene.destroy(owner->object());
    // Half a second of frames, well past the 0.1 s wait.
    for (int i = 0; i < 30; ++i)
        engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(noted("o:gone-end"));
    EXPECT_EQ(scene.routines().liveCount(), 0u);
}

TEST_F(RoutineFixture, StopEndsARoutineBeforeItsNextStep)
{
    TimedRoutine r = owner->waitThenNote(0.1f, "stopped");
    EXPECT_TRUE(r.running());
    r.stop();
    EXPECT_FALSE(r.running());
    for (int i = 0; i < 30; ++i)
        engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(noted("o:stopped-end"));
}

TEST_F(RoutineFixture, ThousandsOfLiveRoutinesResumeInStartOrder)
{
    for (int i = 0; i < 5000; ++i)
        owner->waitThenNote(0.0f, std::to_string(i));
    journal.clear();
    engine.frame(1.0f / 60.0f);
    std::vector<std::string> ends;
    // The owner's own frame hooks land in the same journal, so only the "-end" notes are picked
    // out. The size check keeps the unsigned subtraction from wrapping on short entries.
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(ends),
                 [](const std::string& e) { return e.size() > 4 && e.compare(e.size() - 4, 4, "-end") == 0; });
    ASSERT_EQ(ends.size(), 5000u);
    EXPECT_EQ(ends.front(), "o:0-end");
    EXPECT_EQ(ends.back(), "o:4999-end");
    EXPECT_EQ(scene.routines().liveCount(), 0u);
}
} // namespace deepshaft::test
