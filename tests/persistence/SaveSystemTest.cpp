// The save file on the real file system: path, atomic saves, loads, creation and removal.
#include "persistence/SaveSystem.h"

#include "platform/core/BitCast.h"

#include "persistence/SaveFileFormat.h"
#include "support/OrdinaryFileAccess.h"
#include "support/SmallTmpfs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <tuple>

namespace deepshaft
{
namespace
{
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A fresh data folder under the system's temporary folder, removed with everything in it afterwards.
class SaveSystemTest : public testing::Test
{
  protected:
    // The members below are initialised before this body runs, so folder_ is built on a path that
    // does not exist yet; the directory is made here, before a test can save into it.
    SaveSystemTest() { fs::create_directories(root_ / "data"); }

    std::string dataPath() const { return (root_ / "data").string(); }
    std::string savePath() const { return dataPath() + "/game.data"; }

    // Truncation means the file ends up holding exactly `bytes`, whatever was there before; with
    // no bytes it leaves a file of length zero, which is how the "empty" cases are made.
    static void writeFile(const std::string& path, const Bytes& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be opened reads as no bytes, so this alone cannot tell a missing file
    // from an empty one; tests that care also check folderEntries or fs::exists.
    static Bytes readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Lists the names directly inside the data folder, subfolders included but not their contents.
    // The order is whatever the file system gives, so callers compare at most one name, count the
    // entries, or sort them first.
    std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dataPath()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Each hands the work to the folder's writer and waits for it, as a frame of a scripted run ends.
    void saveNow(const PlayerData& record, const DataFolder& folder)
    {
        SaveSystem::SavePlayer(record, folder, log_);
        // Without this wait the test could look at the file or the log before the writer has got
        // to the save.
        folder.finishWrites();
    }
    void createNow(const PlayerData& record, const DataFolder& folder)
    {
        SaveSystem::CreateSaveFiles(record, folder, log_);
        folder.finishWrites();
    }
    void removeNow(const DataFolder& folder)
    {
        SaveSystem::RemoveSaveFiles(folder, log_);
        folder.finishWrites();
    }

    // The order of these members matters: root_ is made from temp_ and folder_ from root_.
    // Destruction runs the other way, so folder_ is gone before temp_ goes.
    test::TempDir temp_;
    fs::path root_ = temp_.path();
    DataFolder folder_{(root_ / "data").string()};
    EngineLog log_;
};

// A record at the edges of its types: a quiet NaN as the score and the lowest 32-bit character
// number. Since a NaN never equals itself, tests compare this record by its bits or its encoded
// stream, not by its float value.
PlayerData unusualRecord()
{
    PlayerData r;
    r.recordScore = bitCast<float>(0xFFC0BEEFu); // a NaN whose payload must survive
    r.gamesPlayed = true;
    r.newCharID = std::numeric_limits<std::int32_t>::min();
    r.santaUnlocked = true;
    r.sumoUnlocked = true;
    r.agile_coachUnlocked = true;
    r.ninjaUnlocked = true;
    return r;
}

// What a game that loaded `loaded` saves after a while: another character chosen and one more unlock,
// the record it loaded kept.
PlayerData playedOn(const PlayerData& loaded)
{
    // Starting from the loaded record keeps its score and unlocks, so a save over the same file
    // finds no progress to merge in, and the tests can expect exactly this record's stream on the
    // disk.
    PlayerData r = loaded;
    r.newCharID = 5;
    r.cowboyUnlocked = true;
    return r;
}

// An ordinary record with a finite score and one unlock. Scores are negative and lower means
// deeper, so -4.25 loses against -9.5 in the merge tests further down.
PlayerData otherRecord()
{
    PlayerData r;
    r.recordScore = -4.25f;
    r.newCharID = 5;
    r.cowboyUnlocked = true;
    return r;
}
} // namespace

// The join adds one slash and tidies nothing: a folder given with a trailing slash yields two in a
// row, which POSIX resolves to the same file. The exact text matters because log lines quote this
// path.
TEST_F(SaveSystemTest, SavePathIsThePlainJoin)
{
    EXPECT_EQ(SaveSystem::SavePath(DataFolder("/data/deepshaft")), "/data/deepshaft/game.data");
    EXPECT_EQ(SaveSystem::SavePath(DataFolder("/data/deepshaft/")), "/data/deepshaft//game.data");
    EXPECT_EQ(SaveSystem::SavePath(folder_), savePath());
}

TEST_F(SaveSystemTest, SaveWritesTheStreamOfTheRecord)
{
    saveNow(otherRecord(), folder_);
    const auto expected = encodeSaveFile(otherRecord());
    EXPECT_EQ(readFile(savePath()), Bytes(expected.begin(), expected.end()));
    EXPECT_TRUE(log_.lines().empty());
}

// The score is compared as bits because a float comparison of two NaNs fails even when they are
// identical. Comparing the two encoded streams then covers the remaining fields without naming
// each one.
TEST_F(SaveSystemTest, SaveThenLoadReturnsEveryValue)
{
    const PlayerData saved = unusualRecord();
    saveNow(saved, folder_);
    const std::optional<PlayerData> loaded = SaveSystem::LoadPlayer(folder_, log_);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(bitCast<std::uint32_t>(loaded->recordScore), 0xFFC0BEEFu);
    EXPECT_EQ(encodeSaveFile(*loaded), encodeSaveFile(saved)); // every other value, byte for byte
    EXPECT_TRUE(log_.lines().empty());
}

// The 5000 filler bytes hold no record. The finished file must have the stream's length, so a
// writer that overwrote the old file in place without cutting it would fail here, with a tail of
// 0xAB left behind.
TEST_F(SaveSystemTest, SavingOverALongerFileLeavesExactlyTheStream)
{
    writeFile(savePath(), Bytes(5000, 0xAB));
    saveNow(otherRecord(), folder_);
    EXPECT_EQ(fs::file_size(savePath()), kSaveFileSize);
    ASSERT_TRUE(SaveSystem::LoadPlayer(folder_, log_).has_value());
}

// The save file must be the only entry after several saves in a row: a temporary name left behind
// by any of them would show up as a second entry.
TEST_F(SaveSystemTest, SavesLeaveNoTemporaryFiles)
{
    for (int i = 0; i < 5; ++i)
        saveNow(otherRecord(), folder_);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"game.data"});
}

TEST_F(SaveSystemTest, FailedSaveLogsAnErrorAndKeepsWhatWasThere)
{
    // A folder standing where the file belongs cannot be replaced by a file.
    fs::create_directories(savePath());
    // A file inside the folder shows that the failed save neither emptied nor replaced it. The
    // single entry checked at the end also rules out a leftover temporary file and a copy moved
    // aside.
    writeFile(savePath() + "/keep", {1, 2, 3});
    saveNow(otherRecord(), folder_);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(readFile(savePath() + "/keep"), (Bytes{1, 2, 3}));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"game.data"});
}

// A save does not create its folder. It reports one error and leaves the missing path missing, so
// whoever opens the game's data must have made the folder first.
TEST_F(SaveSystemTest, SaveIntoAMissingFolderFailsWithAnErrorLine)
{
    const DataFolder missing((root_ / "not-created").string());
    saveNow(otherRecord(), missing);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, LogLevel::Error);
    EXPECT_FALSE(fs::exists(root_ / "not-created"));
}

TEST_F(SaveSystemTest, LoadOfAMissingFileLogsTheNotFoundLine)
{
    EXPECT_FALSE(SaveSystem::LoadPlayer(folder_, log_).has_value());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log_.lines()[0].text, "Save file not found in " + savePath());
}

// Removal works through everything inside the data folder, nested folders and files that are not
// saves included, but keeps the folder itself. The one log line counted at the end comes from the
// load, so the removal itself must have been silent.
TEST_F(SaveSystemTest, LoadAfterRemoveSaveFilesFindsNothing)
{
    saveNow(otherRecord(), folder_);
    fs::create_directories(fs::path(dataPath()) / "sub" / "deeper");
    writeFile(dataPath() + "/sub/deeper/extra.bin", {9});

    removeNow(folder_);
    EXPECT_TRUE(fs::is_directory(dataPath()));
    EXPECT_TRUE(folderEntries().empty());

    EXPECT_FALSE(SaveSystem::LoadPlayer(folder_, log_).has_value());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].text, "Save file not found in " + savePath());
}

// With the plain join an empty folder path would give "/game.data", a name at the root of the file
// system. Removal therefore has to stop with an error line instead of working from such a path.
TEST_F(SaveSystemTest, RemoveSaveFilesRefusesAnEmptyPath)
{
    removeNow(DataFolder(""));
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, LogLevel::Error);
}

// Loading only reads: a file without a usable record stays where it is, byte for byte, and one
// line tells why. Moving it aside is left to the next save, as a later test shows.
TEST_F(SaveSystemTest, DamagedFilesGiveNoRecordAndStayUnchanged)
{
    const auto good = encodeSaveFile(otherRecord());
    Bytes truncated(good.begin(), good.begin() + 200);
    Bytes flipped(good.begin(), good.end());
    flipped[93] = 0x7E;
    const std::vector<std::pair<const char*, Bytes>> files = {
        {"empty", {}}, {"truncated", truncated}, {"bad record type", flipped}, {"huge", Bytes(200000, 0x00)}};
    for (const auto& [name, bytes] : files)
    {
        SCOPED_TRACE(name);
        // Each row must add exactly one line of its own, so the lines of the row before are
        // dropped first.
        log_.clear();
        writeFile(savePath(), bytes);
        EXPECT_FALSE(SaveSystem::LoadPlayer(folder_, log_).has_value());
        EXPECT_EQ(readFile(savePath()), bytes);
        // One line says what is wrong; it is not the missing-file line.
        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_FALSE(log_.contains("Save file not found"));
    }
}

// The stream stays well formed and only the class name in it differs. That counts as no record,
// but unlike damage it is not worth a log line, so the log must stay empty.
TEST_F(SaveSystemTest, AFileOfAnotherClassGivesNoRecordAndNoLine)
{
    Bytes bytes(kSaveFileSize);
    const auto good = encodeSaveFile(otherRecord());
    std::copy(good.begin(), good.end(), bytes.begin());
    const char other[] = "PlayerDatX";
    // Ten letters are written in place without the literal's closing zero, so every other byte and
    // the length of the stream stay as they were.
    std::copy(other, other + 10, bytes.begin() + 99);
    writeFile(savePath(), bytes);
    EXPECT_FALSE(SaveSystem::LoadPlayer(folder_, log_).has_value());
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SaveSystemTest, CreateSaveFilesWritesWhenNothingIsThere)
{
    createNow(otherRecord(), folder_);
    const std::optional<PlayerData> loaded = SaveSystem::LoadPlayer(folder_, log_);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(encodeSaveFile(*loaded), encodeSaveFile(otherRecord()));
}

// Creation is only for a folder with nothing at the save path. Any file there, even an empty or
// damaged one, is left alone without a log line; dealing with damage is the work of a save.
TEST_F(SaveSystemTest, CreateSaveFilesLeavesAnyExistingFileAlone)
{
    const auto valid = encodeSaveFile(unusualRecord());
    const std::vector<std::pair<const char*, Bytes>> files = {
        {"empty", {}}, {"damaged", {0x00, 0x01, 0x02}}, {"another record", Bytes(valid.begin(), valid.end())}};
    for (const auto& [name, bytes] : files)
    {
        SCOPED_TRACE(name);
        writeFile(savePath(), bytes);
        // The time of the last write is compared as well as the content, since rewriting the file
        // with the same bytes would otherwise go unnoticed.
        const fs::file_time_type before = fs::last_write_time(savePath());
        createNow(otherRecord(), folder_);
        EXPECT_EQ(readFile(savePath()), bytes);
        EXPECT_EQ(fs::last_write_time(savePath()), before);
    }
    EXPECT_TRUE(log_.lines().empty());
}
} // namespace deepshaft

// ---- Damaged files kept, bytes after the end, things that are no file -------------------------------

namespace deepshaft
{
namespace
{
// Copies the encoded stream into Bytes, so that it can be compared with what readFile returns and
// be cut, lengthened or changed to make damaged files.
Bytes streamOf(const PlayerData& record)
{
    const auto bytes = encodeSaveFile(record);
    return Bytes(bytes.begin(), bytes.end());
}

// Takes the bytes by value, so the caller's good stream is not touched. The offset must lie inside
// the stream, as the index is not checked.
Bytes withByte(Bytes bytes, std::size_t offset, std::uint8_t value)
{
    bytes[offset] = value;
    return bytes;
}
} // namespace

// The load leaves the file in place and the first save renames it to ".damaged-1" before writing
// its own. The second save then finds a sound record and keeps nothing, which is why two entries
// remain, not three. A file of another class is preserved the same way, although loading it says
// nothing.
TEST_F(SaveSystemTest, TheFirstSaveOverAFileWithoutARecordKeepsItByteForByte)
{
    const Bytes good = streamOf(otherRecord());
    Bytes otherClass = good;
    std::copy_n("PlayerDatX", 10, otherClass.begin() + 99);
    const std::vector<std::pair<const char*, Bytes>> files = {
        {"flag byte 0x01 turned 0x03", withByte(good, 358, 0x03)},
        {"cut short", Bytes(good.begin(), good.begin() + 200)},
        {"empty", {}},
        {"of another class", otherClass},
        {"too long to be a save", Bytes(200000, 0x5A)},
    };
    for (const auto& [name, bytes] : files)
    {
        SCOPED_TRACE(name);
        // Emptying the folder also restarts the numbering: folder_ is the same object for all
        // rows, yet each expects ".damaged-1", so the number has to come from the names found on
        // the disk.
        fs::remove_all(dataPath());
        fs::create_directories(dataPath());
        writeFile(savePath(), bytes);
        log_.clear();

        EXPECT_FALSE(SaveSystem::LoadPlayer(folder_, log_).has_value());
        saveNow(unusualRecord(), folder_);
        saveNow(unusualRecord(), folder_); // the second save has nothing to keep

        EXPECT_EQ(readFile(savePath() + ".damaged-1"), bytes);
        EXPECT_EQ(readFile(savePath()), streamOf(unusualRecord()));
        EXPECT_EQ(folderEntries().size(), 2u);
        EXPECT_TRUE(log_.contains("Damaged save file kept as " + savePath() + ".damaged-1"));
    }
}

// Copies 2 to 6 exist at the start. The first round's file becomes number 7 and pushes out 2, the
// second becomes 8 and pushes out 3, leaving 4 to 8. The free number 1 is not used, because a new
// copy takes the number after the highest.
TEST_F(SaveSystemTest, DamagedCopiesTakeTheNextNumberAndOnlyTheNewestFiveStay)
{
    // Five kept copies, and names that only look like ours.
    for (int n = 2; n <= 6; ++n)
        writeFile(savePath() + ".damaged-" + std::to_string(n), Bytes(static_cast<std::size_t>(n), 0x11));
    // A number with a leading zero, a suffix that is no number, and another base name: none is a
    // name the game would give, so they must neither count towards the five nor be deleted.
    const std::vector<std::string> strangers = {"game.data.damaged-07", "game.data.damaged-x", "other.damaged-9"};
    for (const std::string& name : strangers)
        writeFile(dataPath() + "/" + name, {0x22});

    for (int round = 0; round < 2; ++round)
    {
        // The second byte carries the round, so that the checks below can tell which damaged file
        // became copy 7 and which copy 8. Writing it also replaces the sound save left by the
        // round before.
        writeFile(savePath(), {0x00, static_cast<std::uint8_t>(round)});
        saveNow(otherRecord(), folder_);
    }

    std::vector<std::string> kept;
    for (const std::string& name : folderEntries())
        if (name.rfind("game.data.damaged-", 0) == 0 &&
            std::find(strangers.begin(), strangers.end(), name) == strangers.end())
            kept.push_back(name);
    // The folder lists its names in no set order. Sorting them as text is enough here because the
    // numbers expected have a single digit.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"game.data.damaged-4", "game.data.damaged-5", "game.data.damaged-6",
                                              "game.data.damaged-7", "game.data.damaged-8"}));
    EXPECT_EQ(readFile(savePath() + ".damaged-7"), (Bytes{0x00, 0x00}));
    EXPECT_EQ(readFile(savePath() + ".damaged-8"), (Bytes{0x00, 0x01}));
    for (const std::string& name : strangers)
        EXPECT_EQ(readFile(dataPath() + "/" + name), Bytes{0x22}) << name;
}

// Bytes after the end record do not make a file damaged. The load returns the record and logs one
// Info line with their count; for noise of 630 bytes that line says 630, and for a second whole
// stream it gives the length of one stream.
TEST_F(SaveSystemTest, ARecordIsReadUpToItsEndAndTheBytesAfterItAreCounted)
{
    const Bytes good = streamOf(unusualRecord());
    Bytes twice = good;
    twice.insert(twice.end(), good.begin(), good.end());
    const std::vector<std::tuple<const char*, Bytes, std::size_t>> tails = {
        {"one zero byte", {0x00}, 1},
        {"630 bytes of noise", Bytes(630, 0xC3), 630},
        {"the whole stream again", good, kSaveFileSize},
    };
    for (const auto& [name, tail, count] : tails)
    {
        SCOPED_TRACE(name);
        Bytes bytes = good;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        writeFile(savePath(), bytes);
        log_.clear();

        const std::optional<PlayerData> loaded = SaveSystem::LoadPlayer(folder_, log_);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(streamOf(*loaded), good);
        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_EQ(log_.lines()[0].level, LogLevel::Info);
        EXPECT_EQ(log_.lines()[0].text,
                  "Save file read up to its end record; " + std::to_string(count) + " bytes after it ignored");

        // The record is sound, so the next save (of a game that loaded it) simply replaces the file.
        const PlayerData next = playedOn(*loaded);
        saveNow(next, folder_);
        // A single entry shows that the extra bytes did not get the file treated as damaged, since
        // that would have left a ".damaged-1" beside it.
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"game.data"});
        EXPECT_EQ(readFile(savePath()), streamOf(next));
    }
}

// Load, create and save each meet something at the save path that is not a regular file. Loading
// reports it as not found, creating passes over it silently, and saving fails with one error.
// After all three it must still stand there, with no temporary file beside it.
TEST_F(SaveSystemTest, WhatIsNoRegularFileCountsAsMissingAndIsNeverReplaced)
{
    struct Case
    {
        const char* name;
        // Plain function pointers suffice because the lambdas capture nothing. `make` returns
        // void, which the ASSERT inside the pipe's lambda requires.
        void (*make)(const std::string& path);
        bool (*stillThere)(const std::string& path);
    };
    const Case cases[] = {
        {"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         [](const std::string& p) { return fs::is_fifo(p); }},
        {"folder", [](const std::string& p) { fs::create_directories(p + "/inside"); },
         [](const std::string& p) { return fs::is_directory(p + "/inside"); }},
        {"link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         [](const std::string& p) { return fs::is_symlink(p) && fs::is_character_file("/dev/zero"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // This removes a link from the row before without following it, so /dev/zero itself is not
        // touched.
        fs::remove_all(dataPath());
        fs::create_directories(dataPath());
        c.make(savePath());
        log_.clear();
        // Fresh state also matters for the log: a failure that repeats within one folder object is
        // told only once, and every row here expects an error line of its own.
        const DataFolder folder(dataPath()); // each row a fresh start of the game

        // Opening a pipe for reading would wait for a writer for ever; nothing here may block.
        EXPECT_FALSE(SaveSystem::LoadPlayer(folder, log_).has_value());
        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_EQ(log_.lines()[0].text, "Save file not found in " + savePath());

        createNow(otherRecord(), folder);
        EXPECT_EQ(log_.lines().size(), 1u) << "creating leaves whatever is there alone, quietly";
        saveNow(otherRecord(), folder);
        ASSERT_EQ(log_.lines().size(), 2u);
        EXPECT_EQ(log_.lines()[1].level, LogLevel::Error);
        EXPECT_TRUE(c.stillThere(savePath()));
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"game.data"});
    }
}

TEST_F(SaveSystemTest, ALinkToASaveFileLoadsItsTargetAndASaveLeavesTheTargetAlone)
{
    // The target lies outside the data folder, so it does not appear among the folder's entries
    // and can only be changed through the link.
    const fs::path target = root_ / "elsewhere.data";
    writeFile(target.string(), streamOf(unusualRecord()));
    fs::create_symlink(target, savePath());

    const std::optional<PlayerData> loaded = SaveSystem::LoadPlayer(folder_, log_);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(streamOf(*loaded), streamOf(unusualRecord()));

    // The save takes the link's place with a file of its own; what the link pointed at is not changed.
    const PlayerData next = playedOn(*loaded);
    saveNow(next, folder_);
    EXPECT_FALSE(fs::is_symlink(savePath()));
    EXPECT_EQ(readFile(savePath()), streamOf(next));
    EXPECT_EQ(readFile(target.string()), streamOf(unusualRecord()));
    EXPECT_TRUE(log_.lines().empty());
}

// Once marked, the folder turns saving and creating into silent steps that do nothing, although
// the directory itself would still take files. The reason given to setUnusable does not reach this
// log.
TEST_F(SaveSystemTest, AFolderMarkedUnusableSavesNothingAndSaysNothingMore)
{
    folder_.setUnusable("the folder could not be opened");
    saveNow(otherRecord(), folder_);
    createNow(otherRecord(), folder_);
    EXPECT_TRUE(folderEntries().empty());
    EXPECT_TRUE(log_.lines().empty());
}
} // namespace deepshaft

namespace deepshaft
{
// The count of lines follows the changes of state: one for the blocked path, two once the folder
// is missing, still two after a save that works, and three when the first failure comes back.
// Without that working save, the last failure would count as already told.
TEST_F(SaveSystemTest, AFailureThatRepeatsOnEverySaveIsToldOnceUntilASaveWorks)
{
    // Periodic saves with a folder at the save path: one line, not one every five seconds.
    fs::create_directories(savePath() + "/inside");
    for (int i = 0; i < 4; ++i)
        saveNow(otherRecord(), folder_);
    ASSERT_EQ(log_.lines().size(), 1u);

    // Another failure is told; a save that works forgets them, so the next failure is told again.
    fs::remove_all(dataPath());
    saveNow(otherRecord(), folder_);
    saveNow(otherRecord(), folder_);
    ASSERT_EQ(log_.lines().size(), 2u);
    fs::create_directories(dataPath());
    saveNow(otherRecord(), folder_);
    EXPECT_EQ(log_.lines().size(), 2u);
    // The working save left a regular file at this path, and a folder cannot be made until it is
    // gone.
    fs::remove(savePath());
    fs::create_directories(savePath() + "/inside");
    saveNow(otherRecord(), folder_);
    EXPECT_EQ(log_.lines().size(), 3u);
    // Searching for the prefix at position 0 only is a test for how the text starts, so both kinds
    // of failure must use the same opening words.
    for (const LogLine& line : log_.lines())
        EXPECT_EQ(line.text.rfind("Save failed: ", 0), 0u) << line.text;
}
} // namespace deepshaft

namespace deepshaft
{
TEST_F(SaveSystemTest, ADamagedFileThatCannotBeMovedAsideIsNeverSavedOver)
{
    // A read-only file system: the damaged file can be read but not renamed, so no save may replace it.
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a wasm program mounts no file systems";
#else
    test::SmallTmpfs mount(root_ / "read-only", "size=64k");
    if (!mount.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs the super-user), so no read-only folder";
    const fs::path& mountPoint = mount.path();
    const Bytes damaged = {0x00, 0x01, 0x02};
    // The damaged file has to be written before the remount, while the mount still takes writes.
    writeFile((mountPoint / "game.data").string(), damaged);
    ASSERT_TRUE(mount.remountReadOnly()) << "cannot make the tmpfs read-only";
    const DataFolder folder(mountPoint.string()); // not opened by a runtime, so it still counts as usable
    for (int i = 0; i < 3; ++i)
        saveNow(otherRecord(), folder);
    // Keeping the bytes comes before saving progress: when the rename fails, the save is given up
    // too, so the only copy of the damaged file survives.
    EXPECT_EQ(readFile((mountPoint / "game.data").string()), damaged);
    ASSERT_EQ(log_.lines().size(), 1u) << "one line, however many saves";
    EXPECT_EQ(log_.lines()[0].text.rfind("Save file damaged and not kept, so not saved over: ", 0), 0u)
        << log_.lines()[0].text;
#endif
}
} // namespace deepshaft

namespace deepshaft
{
namespace
{
// Length alone is not damage. The stream takes 370 bytes, so a file of 65537 leaves 65167 after
// the end record, the number in the log line. The 200000 bytes of 0x5A in an earlier test are
// moved aside because they hold no record.
TEST_F(SaveSystemTest, ASaveLongerThanAnyBoundIsReadUpToItsEndAndStaysInPlace)
{
    Bytes longer = streamOf(otherRecord());
    longer.resize(65537, 0x00); // zeros after the end record, past the bytes a save can need
    writeFile(savePath(), longer);

    const std::optional<PlayerData> loaded = SaveSystem::LoadPlayer(folder_, log_);
    ASSERT_TRUE(loaded.has_value()) << (log_.lines().empty() ? "" : log_.lines().back().text);
    EXPECT_EQ(streamOf(*loaded), streamOf(otherRecord()));
    EXPECT_TRUE(log_.contains("Save file read up to its end record; 65167 bytes after it ignored"));

    const PlayerData next = playedOn(*loaded);
    saveNow(next, folder_);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"game.data"}) << "nothing moved aside for its length";
    EXPECT_EQ(readFile(savePath()), streamOf(next));
}

// An unreadable file may hold a sound record, so it is treated neither as missing nor as damaged:
// the save fails and leaves it. The folder is opened to everyone, so a rename there would succeed,
// and only the save's own check protects the file.
TEST_F(SaveSystemTest, ASaveTheGameMayNotReadIsNeverMovedOrReplaced)
{
    const Bytes saved = streamOf(otherRecord());
    writeFile(savePath(), saved);
    fs::permissions(root_, fs::perms::all);
    fs::permissions(dataPath(), fs::perms::all);
    fs::permissions(savePath(), fs::perms::none);
    {
        // File permissions do not bind the super-user, so the load and the saves run with ordinary
        // access. The block ends before the permissions are restored and the file is read back.
        const test::OrdinaryFileAccess asPlayer;
        if (!asPlayer.holds())
            GTEST_SKIP() << "file permissions do not hold for this test";
        EXPECT_FALSE(SaveSystem::LoadPlayer(folder_, log_).has_value());
        for (int i = 0; i < 3; ++i)
            saveNow(otherRecord(), folder_);
    }
    fs::permissions(savePath(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(savePath()), saved);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"game.data"});
    ASSERT_EQ(log_.lines().size(), 2u) << "the load's line and one for every failing save";
    EXPECT_EQ(log_.lines()[0].text, "Save file not read: cannot open " + savePath() + ": Permission denied");
    EXPECT_EQ(log_.lines()[1].text,
              "Save failed: cannot open " + savePath() + ": Permission denied, so it is left as it is");
    // The folder keeps the reason for the failure too, in the words of the log line but without
    // its "Save failed: " opening.
    EXPECT_EQ(folder_.problem(), "cannot open " + savePath() + ": Permission denied, so it is left as it is");
}

// Without search permission on the folder, opening the file fails with "Permission denied" even
// though the save exists. Calling that "not found" would tell the player that there is no
// progress.
TEST_F(SaveSystemTest, AFolderThatMayNotBeSearchedSaysSoInsteadOfNotFound)
{
    writeFile(savePath(), streamOf(otherRecord()));
    fs::permissions(root_, fs::perms::all);
    fs::permissions(dataPath(), fs::perms::none);
    {
        const test::OrdinaryFileAccess asPlayer;
        if (!asPlayer.holds())
            GTEST_SKIP() << "file permissions do not hold for this test";
        EXPECT_FALSE(SaveSystem::LoadPlayer(folder_, log_).has_value());
    }
    // Given back so that the folder can be entered again and cleared when the test is over.
    fs::permissions(dataPath(), fs::perms::owner_all);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].text, "Save file not read: cannot open " + savePath() + ": Permission denied");
}

// The huge number is 2^64 - 1, where adding one in 64 bits would wrap to 0. Neither it nor 999999
// may serve as the highest number to count on from, so the new copy falls back to the lowest free
// one, 1.
TEST_F(SaveSystemTest, DamagedCopiesNeverWrapTheirNumbers)
{
    // Names no game of ours made: one past any number it gives, one at the bound.
    const std::string huge = savePath() + ".damaged-18446744073709551615";
    const std::string atBound = savePath() + ".damaged-999999";
    writeFile(huge, {7});
    writeFile(atBound, {8});
    writeFile(savePath(), {0x00, 0x01, 0x02});
    saveNow(otherRecord(), folder_);
    EXPECT_EQ(readFile(savePath()), streamOf(otherRecord()));
    EXPECT_EQ(readFile(savePath() + ".damaged-1"), (Bytes{0x00, 0x01, 0x02})) << "the lowest free number";
    EXPECT_EQ(readFile(huge), Bytes{7}) << "left alone";
    EXPECT_EQ(readFile(atBound), Bytes{8});
    EXPECT_TRUE(log_.contains("Damaged save file kept as " + savePath() + ".damaged-1"));
}

// The merge takes the lower score, here -9.5 against -4.25, and the union of the unlocks, while
// the chosen character and gamesPlayed come from the record being saved. The second save merges to
// the same result, so it adds no line.
TEST_F(SaveSystemTest, ASaveKeepsTheDeeperRecordAndTheUnlocksAnotherCopyWrote)
{
    PlayerData theirs;
    theirs.recordScore = -9.5f;
    theirs.newCharID = 2;
    theirs.pirateUnlocked = true;
    theirs.santaUnlocked = true;
    writeFile(savePath(), streamOf(theirs));

    PlayerData ours = otherRecord(); // shallower, its own character and unlock, games played
    ours.gamesPlayed = true;
    saveNow(ours, folder_);
    saveNow(ours, folder_);

    PlayerData best = ours;
    best.recordScore = -9.5f;
    best.pirateUnlocked = true;
    best.santaUnlocked = true;
    EXPECT_EQ(readFile(savePath()), streamOf(best));
    ASSERT_EQ(log_.lines().size(), 1u) << "one line, however many saves merge the same";
    EXPECT_EQ(log_.lines()[0].text,
              "Save merged with the progress of another copy of the game: the deeper record and every unlock kept");

    // A copy that is itself deeper keeps its own record.
    PlayerData deeper = best;
    // This record already has every unlock in the file and a lower score, -12 against -9.5, so
    // nothing from the file may alter it and its exact stream is expected.
    deeper.recordScore = -12.0f;
    saveNow(deeper, folder_);
    EXPECT_EQ(readFile(savePath()), streamOf(deeper));
}

// The page's tabs meet only in the browser's database: what another tab wrote there is merged into this
// tab's file before this one's is stored over it.
TEST_F(SaveSystemTest, WhatAnotherCopyStoredElsewhereIsMergedIntoTheFileAsASaveWouldMergeIt)
{
    PlayerData deeperWithUnlocks;
    deeperWithUnlocks.recordScore = -9.5f;
    deeperWithUnlocks.newCharID = 2;
    deeperWithUnlocks.pirateUnlocked = true;
    deeperWithUnlocks.santaUnlocked = true;
    PlayerData ours = otherRecord(); // -4.25 km, its own character and the Cowboy
    ours.gamesPlayed = true;
    PlayerData best = ours;
    best.recordScore = -9.5f;
    best.pirateUnlocked = true;
    best.santaUnlocked = true;
    // Its score is higher and its only unlock is one we have. The character and gamesPlayed differ
    // on purpose: they are not progress, so they must not cause a merge.
    PlayerData shallowerSubset = ours;
    shallowerSubset.recordScore = -1.0f;
    shallowerSubset.newCharID = 7;
    shallowerSubset.gamesPlayed = false;

    struct Case
    {
        const char* what;
        std::optional<Bytes> ourFile; // none: no file
        Bytes theirs;
        // What MergeOtherCopy must return: true only when our file was changed. The same flag
        // decides whether a log line is expected.
        bool merged;
        std::optional<Bytes> after; // none: no file
    };
    // Forty bytes that hold no record. Used as theirs they are ignored; used as our own file they
    // block the merge and stay in place, because moving damage aside belongs to a save.
    const Bytes damaged(40, 0x5A);
    const Case cases[] = {
        {"deeper record and unlocks", streamOf(ours), streamOf(deeperWithUnlocks), true, streamOf(best)},
        {"nothing we lack", streamOf(ours), streamOf(shallowerSubset), false, streamOf(ours)},
        {"no record of theirs", streamOf(ours), damaged, false, streamOf(ours)},
        {"no file of ours", std::nullopt, streamOf(deeperWithUnlocks), false, std::nullopt},
        {"a damaged file of ours", damaged, streamOf(deeperWithUnlocks), false, damaged},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove(savePath());
        if (c.ourFile)
            writeFile(savePath(), *c.ourFile);
        EngineLog log;
        // The file is checked straight after this call with no finishWrites between, so a merge
        // has to be on the disk by the time the call returns.
        EXPECT_EQ(SaveSystem::MergeOtherCopy(c.theirs, folder_, log), c.merged);
        ASSERT_EQ(fs::exists(savePath()), c.after.has_value());
        if (c.after)
            EXPECT_EQ(readFile(savePath()), *c.after);
        ASSERT_EQ(log.lines().size(), c.merged ? 1u : 0u);
        if (c.merged)
            EXPECT_EQ(log.lines()[0].text, "Save merged with the progress of another copy of the game: the deeper "
                                           "record and every unlock kept");
        EXPECT_EQ(folderEntries().size(), c.after ? 1u : 0u) << "no temporary or damaged copy is left";
    }
}
} // namespace
} // namespace deepshaft
