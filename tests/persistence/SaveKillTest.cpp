// A save killed at any moment leaves the old record or the new one: a child process saves in a loop,
// telling the test after each save which record it wrote, and the test kills it with SIGKILL at a
// random moment, 200 times. After each kill the save file must load as the last record reported or
// the one being written then, and the next start clears the temporary files the kills left.
#include "persistence/GameFiles.h"
#include "persistence/SaveFileFormat.h"
#include "persistence/SaveSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace deepshaft
{
namespace
{
// Record number k: every value follows from k, so a loaded record tells which one it is.
PlayerData numberedRecord(std::int32_t k)
{
    PlayerData r;
    r.recordScore = -static_cast<float>(k);
    r.gamesPlayed = k % 2 == 1;
    r.newCharID = k % 12;
    r.santaUnlocked = k >= 3; // unlocks only ever come, as in play
    r.ninjaUnlocked = k >= 5;
    return r;
}

// Saves records first, first + 1, ... for ever, writing each number to `report` once it is saved.
[[noreturn]] void saveForEver(const std::string& path, std::int32_t first, int report)
{
    // A folder of its own: the parent's writer thread is not copied into a forked child.
    const DataFolder folder(path);
    EngineLog log;
    for (std::int32_t k = first;; ++k)
    {
        SaveSystem::SavePlayer(numberedRecord(k), folder, log);
        folder.finishWrites(); // a save is finished once its writer has put it in place
        if (!log.lines().empty() || ::write(report, &k, sizeof k) != sizeof k)
            ::_exit(3);
    }
}
} // namespace

TEST(SaveKill, AKilledSaveLeavesTheOldOrTheNewRecord)
{
    test::TempDir temp;
    const DataFolder folder(temp.str());
    EngineLog log;
    SaveSystem::SavePlayer(numberedRecord(0), folder, log);
    folder.finishWrites();
    ASSERT_TRUE(log.lines().empty());

    std::mt19937 random(1312);
    std::uniform_int_distribution<int> microseconds(0, 8000);
    std::int32_t lastSaved = 0;
    int killedMidway = 0; // kills that found a save under way (the file then may hold either record)
    for (int round = 0; round < 200; ++round)
    {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(report[0]);
            saveForEver(folder.path(), lastSaved + 1, report[1]);
        }
        ::close(report[1]);
        // Wait for the child's first save, so every round kills a child that is saving, however slow the
        // machine is to start it; then kill at a random moment among the saves that follow.
        std::int32_t reported = lastSaved;
        ASSERT_EQ(::read(report[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        ::usleep(static_cast<useconds_t>(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;

        for (std::int32_t k; ::read(report[0], &k, sizeof k) == sizeof k;)
            reported = k;
        ::close(report[0]);

        const std::optional<PlayerData> loaded = SaveSystem::LoadPlayer(folder, log);
        ASSERT_TRUE(loaded.has_value()) << (log.lines().empty() ? "" : log.lines().back().text);
        const auto k = static_cast<std::int32_t>(-loaded->recordScore);
        ASSERT_TRUE(k == reported || k == reported + 1) << "loaded record " << k << ", last saved " << reported;
        ASSERT_EQ(encodeSaveFile(*loaded), encodeSaveFile(numberedRecord(k)));
        killedMidway += k == reported + 1 ? 1 : 0;
        lastSaved = k;
    }
    EXPECT_GE(lastSaved, 200) << "each child saved at least once before it was killed";
    RecordProperty("kills_with_the_new_record_already_in", killedMidway);

    // What the kills left behind goes when the folder is next opened.
    folder.removeStaleTemporaries(isGameFile);
    std::vector<std::string> names = folder.entryNames();
    EXPECT_EQ(names, std::vector<std::string>{"game.data"});
}
} // namespace deepshaft
