// Hostile save files and data folders, each a row: the game starts, plays a run that saves, exits 0,
// loses nothing and never blocks. Rows that need a file system of their own (read-only, full) mount a
// small tmpfs and are skipped, with the reason, where the test may not mount one.
#include "app/HeadlessTestSupport.h"
#include "persistence/SaveFileFormat.h"
#include "support/SmallTmpfs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace deepshaft::test
{
namespace
{
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void writeFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty result, not an exception, so a comparison with the
// bytes a row expects then fails like any other mismatch.
Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Goes through the game's own encoder, so rows start from a valid save and spoil or lengthen it
// themselves. The encoded record is 370 bytes, which the byte counts in the rows' expected
// messages build on.
Bytes recordStream(float recordScore)
{
    PlayerData record;
    record.recordScore = recordScore;
    record.gamesPlayed = true;
    record.santaUnlocked = true;
    const auto bytes = encodeSaveFile(record);
    return Bytes(bytes.begin(), bytes.end());
}

bool hasLine(const HeadlessRun& run, const std::string& text)
{
    return std::any_of(run.lines.begin(), run.lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Fills the file system holding `folder` to the last byte.
void fill(const fs::path& folder)
{
    std::ofstream out(folder / "filler", std::ios::binary);
    const std::vector<char> block(4096, 'x');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())))
    {
    }
    out.close();
    std::ofstream tail(folder / "filler-tail", std::ios::binary);
    // The blocks above stop fitting while a part of one may still be free. The flush hands over
    // one byte at a time, so the failure shows at the byte that no longer fits and not later, when
    // a buffer is emptied.
    while (tail.put('x') && tail.flush())
    {
    }
}

// One row: setUp prepares the folder, the game runs on the path it returns, the printed lines are
// searched, then check looks at what is left. setUp and check share no state, so check works from
// the path and the run alone and rebuilds the bytes it compares with.
struct Case
{
    const char* name;
    // Sets up the data folder under `root` and returns the path handed to the game; empty = skip (the
    // reason in `skip`).
    std::function<fs::path(const fs::path& root, std::unique_ptr<SmallTmpfs>& mount, std::string& skip)> setUp;
    std::vector<std::string> lines; // lines the run must print
    // What must hold afterwards.
    std::function<void(const fs::path& data, const HeadlessRun& run)> check;
    // Runs the game as an ordinary user, for whom file permissions hold even when the test is the super-user.
    bool asPlayer = false;
};

// Lets everyone through the folders from the test's temporary folder down, for a game run as another user.
void openToAll(const fs::path& root, const fs::path& data)
{
    // Another user needs search permission on both folders to reach the save, and write permission
    // on the data folder to create files in it. Where both arguments name the same folder,
    // create_directories finds it there and does nothing.
    fs::permissions(root, fs::perms::all);
    fs::create_directories(data);
    fs::permissions(data, fs::perms::all);
}

// -3.5 has an exact float form, so a row can compare the loaded score for equality and expect the
// text -3.5 in the log.
const Bytes kOldRecord = recordStream(-3.5f);

const Case kCases[] = {
    {"DamagedSaveIsKeptByteForByte",
     [](const fs::path& root, auto&, auto&)
     {
         Bytes damaged = kOldRecord;
         damaged[358] = 0x03; // a flag byte 0x01 turned 0x03: one flipped bit
         writeFile(root / "game.data", damaged);
         return root;
     },
     {"error: Save file damaged, byte 358", "Damaged save file kept as "},
     [](const fs::path& data, const HeadlessRun&)
     {
         Bytes damaged = kOldRecord;
         damaged[358] = 0x03;
         // The run saves afterwards, so game.data must be a new valid file while the damaged bytes
         // live on under the numbered name.
         EXPECT_EQ(readFile(data / "game.data.damaged-1"), damaged);
         EXPECT_EQ(readFile(data / "game.data").size(), kSaveFileSize);
         EXPECT_TRUE(decodeSaveFile(readFile(data / "game.data")).ok());
     }},
    {"RecordWithBytesAfterItLoads",
     [](const fs::path& root, auto&, auto&)
     {
         Bytes longer = kOldRecord;
         // 370 + 630 = 1000 bytes; the reader stops after 370 and reports the other 630.
         longer.insert(longer.end(), 630, 0x00);
         writeFile(root / "game.data", longer);
         return root;
     },
     {"info: Save file read up to its end record; 630 bytes after it ignored", "info: Record score loaded: -3.5"},
     [](const fs::path& data, const HeadlessRun&)
     {
         EXPECT_EQ(readFile(data / "game.data").size(), kSaveFileSize);
         EXPECT_FALSE(fs::exists(data / "game.data.damaged-1"));
     }},
    {"LeftOverTemporariesOfKilledSavesGo",
     [](const fs::path& root, auto&, auto&)
     {
         // The process id of a game that has ended: a child that has already exited.
         const pid_t child = ::fork();
         // _exit leaves at once, without the exit handlers and buffered output copied from the
         // test process. The waitpid after it matters too: until the child is reaped, its id still
         // names a process, and its files could pass for those of a running game.
         if (child == 0)
             ::_exit(0);
         ::waitpid(child, nullptr, 0);
         // With child id 500 the names are game.data.tmp-500-1 to game.data.tmp-500-3, the three
         // files the expected message counts.
         for (int n = 1; n <= 3; ++n)
             writeFile(root / ("game.data.tmp-" + std::to_string(child) + "-" + std::to_string(n)), {0x00, 0x01});
         writeFile(root / "game.data", kOldRecord);
         return root;
     },
     {"info: Removed 3 temporary files of interrupted saves from ", "info: Record score loaded: -3.5"},
     [](const fs::path& data, const HeadlessRun&)
     {
         // Of the save's files only the save is left (beside it stay the player's settings and the run's recordings).
         std::vector<std::string> names;
         for (const fs::directory_entry& entry : fs::directory_iterator(data))
             if (entry.path().filename().string().rfind("game.data", 0) == 0)
                 names.push_back(entry.path().filename().string());
         EXPECT_EQ(names, std::vector<std::string>{"game.data"});
     }},
    {"SaveLongerThan64KiBIsReadUpToItsEnd",
     [](const fs::path& root, auto&, auto&)
     {
         Bytes longer = kOldRecord;
         // One byte over 64 KiB: 65537 - 370 leaves the 65167 bytes of the expected message.
         longer.resize(65537, 0x00);
         writeFile(root / "game.data", longer);
         return root;
     },
     {"info: Save file read up to its end record; 65167 bytes after it ignored", "info: Record score loaded: -3.5"},
     [](const fs::path& data, const HeadlessRun&)
     {
         EXPECT_FALSE(fs::exists(data / "game.data.damaged-1")) << "never moved aside for its length";
         EXPECT_EQ(decodeSaveFile(readFile(data / "game.data")).value().recordScore, -3.5f);
     }},
    {"DamagedNumberPlantedAtTheLargestKeepsItsWay",
     [](const fs::path& root, auto&, auto&)
     {
         // The number is 2^64 - 1, so counting on from the highest number found would wrap to 0 in
         // 64 bits. The row expects the free number 1 to be used.
         writeFile(root / "game.data.damaged-18446744073709551615", {0x01});
         writeFile(root / "game.data", {0x00, 0x01, 0x02});
         return root;
     },
     {"info: Damaged save file kept as "},
     [](const fs::path& data, const HeadlessRun& run)
     {
         EXPECT_EQ(readFile(data / "game.data.damaged-1"), (Bytes{0x00, 0x01, 0x02}));
         EXPECT_EQ(readFile(data / "game.data").size(), kSaveFileSize) << "saves go on";
         EXPECT_FALSE(hasLine(run, "not kept, so not saved over"));
     }},
    {"SaveTheGameMayNotReadIsLeftAlone",
     [](const fs::path& root, auto&, auto&)
     {
         openToAll(root, root);
         writeFile(root / "game.data", kOldRecord);
         // Taken away last: an ordinary user could not write the file once its permissions are
         // gone.
         fs::permissions(root / "game.data", fs::perms::none);
         return root;
     },
     {"error: Save file not read: cannot open ", "error: Save failed: cannot open "},
     [](const fs::path& data, const HeadlessRun& run)
     {
         // Given back before reading, since without it a test run by an ordinary user would read
         // nothing and take the save for changed.
         fs::permissions(data / "game.data", fs::perms::owner_read | fs::perms::owner_write);
         EXPECT_EQ(readFile(data / "game.data"), kOldRecord);
         EXPECT_FALSE(fs::exists(data / "game.data.damaged-1"));
         EXPECT_FALSE(hasLine(run, "Damaged save file kept"));
     },
     true},
    {"FolderTheGameMayNotSearchSaysWhatItIs",
     [](const fs::path& root, auto&, auto&)
     {
         openToAll(root, root / "data");
         writeFile(root / "data" / "game.data", kOldRecord);
         // Without search permission on the folder, even asking whether game.data exists fails,
         // which is not the same as the answer that it does not.
         fs::permissions(root / "data", fs::perms::none);
         return root / "data";
     },
     {"Permission denied"},
     [](const fs::path& data, const HeadlessRun& run)
     {
         fs::permissions(data, fs::perms::owner_all);
         EXPECT_FALSE(hasLine(run, "Save file not found")) << "the file is there, only out of reach";
         EXPECT_EQ(readFile(data / "game.data"), kOldRecord);
     },
     true},
    {"NamedPipeIsMissingAndStays",
     [](const fs::path& root, auto&, auto&)
     {
         // Opening a pipe for reading waits for a writer, and there is none here, so a game that
         // opened it plainly would hang. That it is still a pipe afterwards shows no save was put
         // in its place.
         EXPECT_EQ(::mkfifo((root / "game.data").c_str(), 0644), 0);
         return root;
     },
     {"error: Save file not found in "},
     [](const fs::path& data, const HeadlessRun&) { EXPECT_TRUE(fs::is_fifo(data / "game.data")); }},
    {"FolderAtTheSavePathIsMissingAndStays",
     [](const fs::path& root, auto&, auto&)
     {
         fs::create_directories(root / "game.data");
         // A file inside keeps a rename from replacing the folder, and shows that the contents
         // were left alone.
         writeFile(root / "game.data" / "keep", {7});
         return root;
     },
     {"error: Save file not found in "},
     [](const fs::path& data, const HeadlessRun&) { EXPECT_EQ(readFile(data / "game.data" / "keep"), Bytes{7}); }},
    {"LinkToASaveElsewhereLoadsIt",
     [](const fs::path& root, auto&, auto&)
     {
         writeFile(root / "elsewhere.data", kOldRecord);
         fs::create_directories(root / "data");
         fs::create_symlink(root / "elsewhere.data", root / "data" / "game.data");
         return root / "data";
     },
     {"info: Record score loaded: -3.5"},
     [](const fs::path& data, const HeadlessRun&)
     {
         // The folder handed to the game is one level below the link's target, hence the parent
         // path. The target must keep its bytes whatever the run's saves do at the link's path.
         EXPECT_EQ(readFile(data.parent_path() / "elsewhere.data"), kOldRecord);
         EXPECT_TRUE(decodeSaveFile(readFile(data / "game.data")).ok());
     }},
    {"DataFolderIsAFile",
     [](const fs::path& root, auto&, auto&)
     {
         writeFile(root / "not-a-folder", {1, 2, 3});
         return root / "not-a-folder";
     },
     {"error: Progress can't be saved: "},
     [](const fs::path& data, const HeadlessRun&) {
         EXPECT_EQ(readFile(data), (Bytes{1, 2, 3}));
     }},
    {"ReadOnlyFolderPlaysOnWithTheOldRecord",
     [](const fs::path& root, std::unique_ptr<SmallTmpfs>& mount, std::string& skip)
     {
         // The caller's pointer owns the mount, so it lasts through the run and the check, after
         // this function has returned.
         mount = std::make_unique<SmallTmpfs>(root / "ro", "size=64k");
         if (!mount->mounted())
         {
             skip = "cannot mount a tmpfs here (needs the super-user), so no read-only folder";
             return fs::path();
         }
         writeFile(root / "ro" / "game.data", kOldRecord);
         if (!mount->remountReadOnly())
         {
             skip = "cannot make the tmpfs read-only";
             return fs::path();
         }
         return root / "ro";
     },
     {"error: Progress can't be saved: ", "info: Record score loaded: -3.5"},
     [](const fs::path& data, const HeadlessRun&) { EXPECT_EQ(readFile(data / "game.data"), kOldRecord); }},
    {"FullDiskKeepsTheOldRecord",
     [](const fs::path& root, std::unique_ptr<SmallTmpfs>& mount, std::string& skip)
     {
         mount = std::make_unique<SmallTmpfs>(root / "full", "size=64k");
         if (!mount->mounted())
         {
             skip = "cannot mount a tmpfs here (needs the super-user), so no full disk";
             return fs::path();
         }
         // The record goes in before the filler, or there would be no room for it.
         writeFile(root / "full" / "game.data", kOldRecord);
         fill(root / "full");
         return root / "full";
     },
     {"error: Save failed: ", "info: Record score loaded: -3.5"},
     [](const fs::path& data, const HeadlessRun& run)
     {
         EXPECT_EQ(readFile(data / "game.data"), kOldRecord);
         // Every save of the run fails the same way; the player's log hears of it once.
         EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
                                 [](const std::string& line) { return line.rfind("error: Save failed: ", 0) == 0; }),
                   1);
         for (const fs::directory_entry& entry : fs::directory_iterator(data))
             EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
     }},
};

class HostileDataFolder : public testing::TestWithParam<Case>
{
};
} // namespace

TEST_P(HostileDataFolder, TheGamePlaysOnAndLosesNothing)
{
    const Case& c = GetParam();
    TempDir temp;
    // Declared after temp, so destroyed before it: the mount object goes while the folder it was
    // mounted in still exists.
    std::unique_ptr<SmallTmpfs> mount;
    std::string skip;
    const fs::path data = c.setUp(temp.path(), mount, skip);
    // An empty path means the row could not be set up, so it is skipped before the game or the
    // check gets a folder that is not there.
    if (data.empty())
        GTEST_SKIP() << skip;

    // A run into play that pauses (a save), resumes and goes back to the menu (another save).
    const bool superUser = ::geteuid() == 0;
    // Changing user needs the super-user; an ordinary user is bound by permissions anyway, so the
    // launcher stays empty. The closing -- ends setpriv's own options, and the game's command line
    // follows it.
    const std::string launcher = c.asPlayer && superUser ? "setpriv --reuid=65534 --regid=65534 --clear-groups --" : "";
    const HeadlessRun run = runHeadlessScript("menu_pause_sound.txt", data.string(), "", launcher);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.states.size(), 4u) << "the whole script ran";
    for (const std::string& line : c.lines)
        EXPECT_TRUE(hasLine(run, line)) << "no line with: " << line;
    // Reached even when an expectation above failed, since EXPECT does not stop the test; two of
    // the checks also give back the permissions their rows took away.
    c.check(data, run);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileDataFolder, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace deepshaft::test
