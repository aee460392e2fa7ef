/*
 * Exercises a queue that turns functions into audio clips on one background thread. Each queued
 * function receives a stop flag and returns an AudioClip, which comes back to the caller through a
 * MadeClip future. Functions run in the order queued, one after another. After a stop, the clip in
 * hand, those still waiting and any queued later all yield null instead of a clip. The tests read
 * what the worker wrote only once a future or the maker's end has shown that the worker is
 * finished with it.
 */
#include "platform/audio/ClipMaker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace deepshaft
{
namespace
{
AudioClip clipNamed(std::string name)
{
    return AudioClip{std::move(name), kAudioSampleRate, {0.5f}};
}

TEST(ClipMaker, MakesTheClipsOneAtATimeInTheOrderAsked)
{
    ClipMaker maker;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    std::vector<MadeClip> made;
    for (const char* name : {"Music1", "Music2", "Music3"})
        made.push_back(maker.queue(
            [&order, &threads, name](const std::atomic<bool>&)
            {
                order.push_back(name); // only the worker writes: one clip at a time
                threads.push_back(std::this_thread::get_id());
                return clipNamed(name);
            }));
    // Waiting for the last clip first means all three functions have run, so order and threads can
    // then be read without a lock.
    ASSERT_NE(made[2].get(), nullptr);
    EXPECT_EQ(made[0].get()->name, "Music1");
    EXPECT_EQ(made[1].get()->name, "Music2");
    EXPECT_EQ(order, (std::vector<std::string>{"Music1", "Music2", "Music3"}));
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[0], threads[2]) << "one worker";
}

TEST(ClipMaker, StoppingAsksTheClipInHandToStopAndDropsItAndTheRest)
{
    std::promise<void> started;
    bool laterRan = false, inHandAsked = false;
    // Declared outside the block so that the futures outlive the maker and can still be read once
    // it is gone.
    MadeClip inHand, later, afterStop;
    {
        ClipMaker maker;
        inHand = maker.queue(
            [&](const std::atomic<bool>& stopping)
            {
                started.set_value();
                // Works until asked to stop (a guard keeps a broken stop from hanging the suite).
                for (int guard = 0; guard < 10000 && !stopping; ++guard)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                inHandAsked = stopping;
                return clipNamed("Music1");
            });
        later = maker.queue(
            [&](const std::atomic<bool>&)
            {
                laterRan = true;
                return clipNamed("Music2");
            });
        // Without this wait, stop() could arrive before the worker had picked up Music1, and the
        // case of a clip in hand would not be tested.
        started.get_future().wait();
        maker.stop();
        afterStop = maker.queue([](const std::atomic<bool>&) { return clipNamed("Music3"); });
    } // going away waits for the clip in hand to give up
    EXPECT_TRUE(inHandAsked);
    // The function did return a Music1 clip, but only after the stop, so its result is thrown
    // away.
    EXPECT_EQ(inHand.get(), nullptr) << "nobody is left to hear it";
    EXPECT_EQ(later.get(), nullptr);
    EXPECT_EQ(afterStop.get(), nullptr);
    EXPECT_FALSE(laterRan);
}
} // namespace
} // namespace deepshaft
