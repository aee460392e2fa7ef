// The data folder's writer: jobs run one at a time in the order handed over, off the handing thread, and
// what they leave runs on the game's thread only when collected; nothing handed over is dropped.
#include "platform/io/FileWriter.h"

#include "platform/io/DataFolder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>
#include <thread>
#include <vector>

namespace deepshaft
{
namespace
{
// Checks the contract of FileWriter, first directly and then through DataFolder, which queues
// whole-file writes. A job runs on the writer and returns a Done callback, which stays pending
// until the test thread calls collect() or finish(). The jobs capture test locals by reference, so
// these must outlive the writer's use of them, and plain ones are read only after finish() or a
// drop in waiting() shows that the job is done.
TEST(FileWriter, JobsRunInTheOrderHandedOverAndTheirResultsRunWhenCollected)
{
    FileWriter writer;
    std::vector<int> ran;  // on the writer, one job at a time
    std::vector<int> told; // on this thread
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    for (int i = 0; i < 50; ++i)
        writer.queue(
            [&, i]() -> FileWriter::Done
            {
                // fetch_add returns the count before the increment, so anything but 0 means
                // another job is still between here and the fetch_sub.
                if (running.fetch_add(1) != 0)
                    overlapped = true;
                ran.push_back(i);
                running.fetch_sub(1);
                // i is copied because this callback runs after the loop has ended.
                return [&told, i] { told.push_back(i); };
            });
    EXPECT_TRUE(told.empty()) << "results wait to be collected";
    writer.finish();
    EXPECT_EQ(writer.waiting(), 0u);
    EXPECT_FALSE(overlapped);
    std::vector<int> expected(50);
    for (int i = 0; i < 50; ++i)
        expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(told, expected);
}

TEST(FileWriter, CollectTakesOnlyWhatHasFinishedAndNeverWaits)
{
    // Run inline, the second job would block inside queue() on a promise that is only fulfilled
    // further down, and the test would hang.
    if constexpr (!FileWriter::kOwnThread)
        GTEST_SKIP() << "this platform has no threads: jobs run as they are handed over";
    FileWriter writer;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    int told = 0;
    writer.queue([&]() -> FileWriter::Done { return [&] { ++told; }; });
    writer.queue(
        [&, released]() -> FileWriter::Done
        {
            released.wait();
            return [&] { told += 10; };
        });
    // The first job is done once the second is under way; the second holds until released.
    while (writer.waiting() > 1)
        std::this_thread::yield();
    writer.collect();
    EXPECT_EQ(told, 1);
    // waiting() counts unfinished jobs: it fell to 1 before collect() ran the first result, and
    // collecting leaves it there.
    EXPECT_EQ(writer.waiting(), 1u);
    release.set_value();
    writer.finish();
    // 1 + 10: the first result was not run again by finish().
    EXPECT_EQ(told, 11);
}

TEST(FileWriter, JobsRunOffTheThreadThatHandsThemOver)
{
    if constexpr (!FileWriter::kOwnThread)
        GTEST_SKIP() << "this platform has no threads: jobs run as they are handed over";
    FileWriter writer;
    std::thread::id ranOn;
    writer.queue(
        [&]() -> FileWriter::Done
        {
            ranOn = std::this_thread::get_id();
            return {};
        });
    writer.finish();
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(FileWriter, GoingAwayFinishesEveryJobHandedOver)
{
    std::atomic<int> ran{0};
    {
        FileWriter writer;
        for (int i = 0; i < 20; ++i)
            writer.queue(
                [&]() -> FileWriter::Done
                {
                    // Twenty jobs need at least 4 ms, so the writer is very likely destroyed with
                    // jobs still queued.
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                    ++ran;
                    return [] { FAIL() << "nobody collects after the writer is gone"; };
                });
    }
    EXPECT_EQ(ran, 20);
}

TEST(FileWriter, TheFolderWritesFilesInOrderAndTellsEachResult)
{
    test::TempDir temp;
    const DataFolder folder(temp.str());
    const std::string path = temp.str() + "/file";
    std::vector<bool> results;
    // i is both length and fill byte, so each write leaves different content; the thirtieth is 30
    // bytes of value 30.
    for (std::uint8_t i = 1; i <= 30; ++i)
        folder.queueWrite(path, std::vector<std::uint8_t>(i, i),
                          [&results](const Result<void>& written) { results.push_back(written.ok()); });
    // The missing directory makes this write fail, and its false must arrive last, as result 31.
    folder.queueWrite(temp.str() + "/no-such-folder/file", {1},
                      [&results](const Result<void>& written) { results.push_back(written.ok()); });
    folder.finishWrites();
    std::vector<bool> expected(30, true);
    expected.push_back(false);
    EXPECT_EQ(results, expected);
    const Result<std::vector<std::uint8_t>> last = folder.readWhole(path, 1024);
    ASSERT_TRUE(last.ok());
    EXPECT_EQ(last.value(), std::vector<std::uint8_t>(30, 30)) << "the last write handed over is the one left";
}
} // namespace
} // namespace deepshaft
