#include "platform/audio/ClipMaker.h"

#include <gtest/gtest.h>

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
    std::vector<ClipMaker::Made> made;
    for (const char* name : {"Music1", "Music2", "Music3"})
        made.push_back(maker.queue(
            [&order, &threads, name]
            {
                order.push_back(name); // only the worker writes: one clip at a time
                threads.push_back(std::this_thread::get_id());
                return clipNamed(name);
            }));
    ASSERT_NE(made[2].get(), nullptr);
    EXPECT_EQ(made[0].get()->name, "Music1");
    EXPECT_EQ(made[1].get()->name, "Music2");
    EXPECT_EQ(order, (std::vector<std::string>{"Music1", "Music2", "Music3"}));
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[0], threads[2]) << "one worker";
}

TEST(ClipMaker, StoppingFinishesTheClipInHandAndDropsTheRest)
{
    std::promise<void> started, release;
    bool laterRan = false;
    ClipMaker::Made inHand, later, afterStop;
    {
        ClipMaker maker;
        inHand = maker.queue(
            [&]
            {
                started.set_value();
                release.get_future().wait();
                return clipNamed("Music1");
            });
        later = maker.queue(
            [&]
            {
                laterRan = true;
                return clipNamed("Music2");
            });
        started.get_future().wait();
        maker.stop();
        afterStop = maker.queue([] { return clipNamed("Music3"); });
        release.set_value();
    } // going away waits for the clip in hand only
    ASSERT_NE(inHand.get(), nullptr);
    EXPECT_EQ(inHand.get()->name, "Music1");
    EXPECT_EQ(later.get(), nullptr);
    EXPECT_EQ(afterStop.get(), nullptr);
    EXPECT_FALSE(laterRan);
}
} // namespace
} // namespace deepshaft
