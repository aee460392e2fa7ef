// The data folder on the real file system: whole-file reads, atomic writes and guarded removal.
#include "platform/io/DataFolder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace deepshaft
{
namespace
{
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed afterwards. The home folder and the
// working folder are moved into it for the removal tests and put back after each test.
class DataFolderTest : public testing::Test
{
  protected:
    // The old values are kept as copies: the pointer from getenv may no longer be valid once a
    // test calls setenv. A flag records whether HOME was set at all, because an unset variable and
    // an empty one must be put back differently.
    DataFolderTest()
    {
        const char* home = std::getenv("HOME");
        hadHome_ = home != nullptr;
        savedHome_ = home != nullptr ? home : "";
        savedWorking_ = fs::current_path();
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time temp_ goes.
    ~DataFolderTest() override
    {
        if (hadHome_)
            ::setenv("HOME", savedHome_.c_str(), 1);
        else
            ::unsetenv("HOME");
        // The error_code form is used because an exception leaving a destructor would end the
        // whole test program.
        std::error_code ec;
        fs::current_path(savedWorking_, ec);
    }

    // The parent folder must exist already, because opening a stream creates the file but no
    // folders. An existing file is cut to zero length first.
    static void writeFile(const fs::path& path, const Bytes& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be opened reads as empty, so comparing with non-empty bytes also proves
    // that the file is there. The bytes come in as char and turn back into unsigned values, so
    // 0xEE survives the trip.
    static Bytes readFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Counts direct entries without going into subfolders: a folder with files inside counts as
    // one, and "." and ".." are not counted.
    static std::size_t entryCount(const fs::path& folder)
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    // Must stay above root_, whose initialiser calls temp_.path(): members are initialised in the
    // order they are declared.
    test::TempDir temp_;
    fs::path root_ = temp_.path();
    bool hadHome_ = false;
    std::string savedHome_;
    fs::path savedWorking_;
};
} // namespace

TEST_F(DataFolderTest, EnsureExistsCreatesMissingParents)
{
    const DataFolder folder((root_ / "a" / "b" / "c").string());
    ASSERT_TRUE(folder.ensureExists().ok());
    EXPECT_TRUE(fs::is_directory(root_ / "a" / "b" / "c"));
    EXPECT_TRUE(folder.ensureExists().ok()); // again, when it is already there
}

TEST_F(DataFolderTest, EnsureExistsFailsWhenAFileIsInTheWay)
{
    // The byte is compared again at the end, to show that the failed call neither replaced nor
    // emptied the file.
    writeFile(root_ / "file", {1});
    EXPECT_FALSE(DataFolder((root_ / "file").string()).ensureExists().ok());
    EXPECT_FALSE(DataFolder("").ensureExists().ok());
    EXPECT_EQ(readFile(root_ / "file"), Bytes{1});
}

TEST_F(DataFolderTest, FileExistsOnlyForFiles)
{
    const DataFolder folder(root_.string());
    // Zero bytes long on purpose: an empty file still counts as existing.
    writeFile(root_ / "file", {});
    fs::create_directories(root_ / "folder");
    // The link is judged by what it points to, here a regular file.
    fs::create_symlink(root_ / "file", root_ / "link");
    EXPECT_TRUE(folder.fileExists((root_ / "file").string()));
    EXPECT_TRUE(folder.fileExists((root_ / "link").string()));
    EXPECT_FALSE(folder.fileExists((root_ / "folder").string()));
    EXPECT_FALSE(folder.fileExists((root_ / "missing").string()));
    EXPECT_FALSE(folder.fileExists(""));
}

TEST_F(DataFolderTest, ReadWholeReturnsEveryByteUpToTheLimit)
{
    const DataFolder folder(root_.string());
    Bytes content(10000);
    // The pattern wraps at 256, so i = 37 gives 259, stored as 3. As 7 is odd, all 256 byte values
    // come up before it repeats, zero and line-end bytes among them, so a read that stops at or
    // converts one of them would show.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<std::uint8_t>(i * 7);
    writeFile(root_ / "file", content);

    // The limit is inclusive: 10000 bytes pass with a limit of 10000. With 9999 the read fails as
    // a whole instead of returning the first 9999 bytes.
    const Result<Bytes> exact = folder.readWhole((root_ / "file").string(), content.size());
    ASSERT_TRUE(exact.ok()) << exact.error();
    EXPECT_EQ(exact.value(), content);

    const Result<Bytes> tooLong = folder.readWhole((root_ / "file").string(), content.size() - 1);
    EXPECT_FALSE(tooLong.ok());

    // An empty file is a success with no bytes, even with a limit of 0, so callers can tell it
    // from a failed read.
    writeFile(root_ / "empty", {});
    const Result<Bytes> empty = folder.readWhole((root_ / "empty").string(), 0);
    ASSERT_TRUE(empty.ok()) << empty.error();
    EXPECT_TRUE(empty.value().empty());
}

TEST_F(DataFolderTest, ReadWholeFailsForMissingFilesAndFolders)
{
    const DataFolder folder(root_.string());
    EXPECT_FALSE(folder.readWhole((root_ / "missing").string(), 100).ok());
    EXPECT_FALSE(folder.readWhole(root_.string(), 100).ok());
}

TEST_F(DataFolderTest, WriteWholeAtomicReplacesTheWholeFile)
{
    const DataFolder folder(root_.string());
    const fs::path target = root_ / "game.data";
    // The old content is much longer than the five new bytes, so writing over it in place without
    // cutting it would leave a tail of 0xEE.
    writeFile(target, Bytes(4096, 0xEE));
    const Bytes content = {1, 2, 3, 4, 5};
    ASSERT_TRUE(folder.writeWholeAtomic(target.string(), content).ok());
    EXPECT_EQ(readFile(target), content);
    EXPECT_EQ(entryCount(root_), 1u); // no temporary file left next to it

    // Writing no bytes is a valid request: it leaves a file of length zero, not a missing file or
    // an error.
    ASSERT_TRUE(folder.writeWholeAtomic(target.string(), {}).ok());
    EXPECT_EQ(fs::file_size(target), 0u);
}

TEST_F(DataFolderTest, WriteWholeAtomicFailsWithoutTouchingTheTarget)
{
    const DataFolder folder(root_.string());
    // Missing folder: nothing is created.
    EXPECT_FALSE(folder.writeWholeAtomic((root_ / "missing" / "game.data").string(), Bytes{1}).ok());
    EXPECT_FALSE(fs::exists(root_ / "missing"));
    // A folder in the way stays as it was, and the temporary file is cleaned up.
    fs::create_directories(root_ / "game.data");
    // The file inside shows that the folder's content survives. It does not add to the count
    // below, which stays at 1 for game.data itself.
    writeFile(root_ / "game.data" / "inside", {7});
    EXPECT_FALSE(folder.writeWholeAtomic((root_ / "game.data").string(), Bytes{1}).ok());
    EXPECT_EQ(readFile(root_ / "game.data" / "inside"), Bytes{7});
    EXPECT_EQ(entryCount(root_), 1u);
    EXPECT_FALSE(folder.writeWholeAtomic("", Bytes{1}).ok());
}

// The browser build copies the folder to its database after each change: every change that went
// through reaches the listener once, a refused one not at all.
TEST_F(DataFolderTest, ChangeListenerHearsEachChangeThatHappened)
{
    DataFolder folder((root_ / "data").string());
    int changes = 0;
    folder.setChangeListener([&changes] { ++changes; });
    ASSERT_TRUE(folder.ensureExists().ok());
    EXPECT_EQ(changes, 0); // making the folder changes no file

    const std::string save = (root_ / "data" / "game.data").string();
    const std::string aside = (root_ / "data" / "game.data.damaged").string();
    // The steps share one folder and build on each other, so their order matters: the refused
    // removal fails because the move before it has already taken game.data away, and the last
    // removal needs the file that move created.
    struct Step
    {
        const char* what;
        // Returns true when the step went as planned, so the steps meant to be refused negate
        // ok().
        std::function<bool()> run;
        // A running total, not a count for the step: the write makes 1, the move 2, the removal 3
        // and the clear 4, while the read and the refused steps leave it as it was.
        int changesAfter;
    };
    const Step steps[] = {
        {"a write",
         [&] {
             return folder.writeWholeAtomic(save, Bytes{1, 2}).ok();
         },
         1},
        {"a refused write", [&] { return !folder.writeWholeAtomic(save + "/x", Bytes{1}).ok(); }, 1},
        {"a read", [&] { return folder.readWhole(save, 16).ok(); }, 1},
        {"a move aside", [&] { return folder.moveToFreeName(save, aside).ok(); }, 2},
        {"a refused removal", [&] { return !folder.removeFile(save).ok(); }, 2},
        {"a removal", [&] { return folder.removeFile(aside).ok(); }, 3},
        {"a clear", [&] { return folder.removeAndRecreate().ok(); }, 4},
    };
    for (const Step& step : steps)
    {
        EXPECT_TRUE(step.run()) << step.what;
        EXPECT_EQ(changes, step.changesAfter) << "after " << step.what;
    }
}

TEST_F(DataFolderTest, RemoveAndRecreateLeavesTheFolderEmpty)
{
    const fs::path data = root_ / "data";
    fs::create_directories(data / "sub" / "deeper");
    writeFile(data / "game.data", {1});
    writeFile(data / "sub" / "deeper" / "x", {2});
    writeFile(root_ / "sibling", {3});

    ASSERT_TRUE(DataFolder(data.string()).removeAndRecreate().ok());
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(entryCount(data), 0u);
    EXPECT_EQ(readFile(root_ / "sibling"), Bytes{3}); // only the data folder goes
}

TEST_F(DataFolderTest, RemoveAndRecreateCreatesAMissingFolder)
{
    ASSERT_TRUE(DataFolder((root_ / "new").string()).removeAndRecreate().ok());
    EXPECT_TRUE(fs::is_directory(root_ / "new"));
}

TEST_F(DataFolderTest, RemoveAndRecreateLeavesALinkedFolderAlone)
{
    fs::create_directories(root_ / "real");
    writeFile(root_ / "real" / "keep", {4});
    fs::create_directory_symlink(root_ / "real", root_ / "data");
    // The link itself is replaced: data becomes a real, separate folder, and the folder it pointed
    // to keeps its file.
    ASSERT_TRUE(DataFolder((root_ / "data").string()).removeAndRecreate().ok());
    EXPECT_TRUE(fs::is_directory(root_ / "data"));
    EXPECT_FALSE(fs::is_symlink(root_ / "data"));
    EXPECT_EQ(readFile(root_ / "real" / "keep"), Bytes{4});
}

// Paths that name more than the game's own folder. Home and working folder are stand-ins inside the
// test folder, each holding a file that must survive.
TEST_F(DataFolderTest, RemoveAndRecreateRefusesFoldersThatAreNotTheGames)
{
    // Both folders sit two levels down, so that their parents, users and work, can be tried as
    // folders that merely contain them.
    const fs::path home = root_ / "users" / "player";
    const fs::path working = root_ / "work" / "here";
    fs::create_directories(home);
    fs::create_directories(working);
    writeFile(home / "keep", {5});
    writeFile(working / "keep", {6});
    ::setenv("HOME", home.c_str(), 1);
    // The relative paths below start from here: "." is work/here, ".." is work and "../.." is the
    // test's root folder, so each names the working folder or one that holds it.
    fs::current_path(working);
    fs::create_directory_symlink(home, root_ / "home-link");

    // Several spellings lead to the same few places, so comparing plain text would miss some:
    // "/usr/.." is the root, home/../player is the home folder again, and home-link reaches it
    // through a link.
    const std::vector<std::string> refused = {
        "",
        "/",
        "//",
        "/..",
        "/usr/..",
        home.string(),
        home.string() + "/",
        home.string() + "/.",
        (home / ".." / "player").string(),
        (root_ / "users").string(), // holds the home folder
        (root_ / "home-link").string(),
        ".",
        "..",
        "./",
        "../..",
        "sub/..",
        working.string(),
        (root_ / "work").string(), // holds the working folder
    };
    for (const std::string& path : refused)
    {
        SCOPED_TRACE("path '" + path + "'");
        const Result<void> removed = DataFolder(path).removeAndRecreate();
        EXPECT_FALSE(removed.ok());
        // The wording matters: it tells a refusal by the guard from a removal that was tried and
        // failed on the way.
        EXPECT_NE(removed.error().find("refusing"), std::string::npos) << removed.error();
    }
    EXPECT_EQ(readFile(home / "keep"), Bytes{5});
    EXPECT_EQ(readFile(working / "keep"), Bytes{6});
    EXPECT_TRUE(fs::is_symlink(root_ / "home-link"));

    // A folder inside the home folder is fine: that is where a data folder usually lives.
    fs::create_directories(home / ".local" / "deepshaft");
    EXPECT_TRUE(DataFolder((home / ".local" / "deepshaft").string()).removeAndRecreate().ok());
    EXPECT_EQ(readFile(home / "keep"), Bytes{5});
}
} // namespace deepshaft

// ---- Kinds of paths, moves without replacing, left-over temporaries --------------------------------

namespace deepshaft
{
TEST_F(DataFolderTest, FileKindTellsRegularFilesFromEverythingElse)
{
    const DataFolder folder(root_.string());
    writeFile(root_ / "file", {1});
    fs::create_directories(root_ / "folder");
    // The result is checked because without the pipe, the cases for it and for its link would be
    // testing missing paths.
    ASSERT_EQ(::mkfifo((root_ / "pipe").c_str(), 0644), 0);
    fs::create_symlink(root_ / "file", root_ / "link-to-file");
    fs::create_symlink(root_ / "pipe", root_ / "link-to-pipe");
    fs::create_symlink(root_ / "nowhere", root_ / "dangling");
    // Links are followed, so a dangling one is Missing although the link itself exists. A path
    // that goes through a regular file, as in file/below, is Missing too, not Other.
    const std::vector<std::pair<std::string, FileKind>> cases = {
        {"file", FileKind::Regular},    {"link-to-file", FileKind::Regular}, {"folder", FileKind::Other},
        {"pipe", FileKind::Other},      {"link-to-pipe", FileKind::Other},   {"dangling", FileKind::Missing},
        {"missing", FileKind::Missing}, {"file/below", FileKind::Missing},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(folder.fileKind((root_ / name).string()), kind) << name;
    EXPECT_EQ(folder.fileKind("/dev/null"), FileKind::Other);
    EXPECT_EQ(folder.fileKind(""), FileKind::Missing);
}

TEST_F(DataFolderTest, ReadWholeRefusesPipesAndDevicesWithoutWaiting)
{
    const DataFolder folder(root_.string());
    ASSERT_EQ(::mkfifo((root_ / "pipe").c_str(), 0644), 0);
    // A blocking open of a pipe with no writer would never return, and /dev/zero never ends.
    for (const std::string& path : {(root_ / "pipe").string(), std::string("/dev/zero"), root_.string()})
    {
        // /dev/zero would also run past the one-megabyte limit, so the message is checked to show
        // that the refusal is about the kind of file, not its size.
        const Result<Bytes> read = folder.readWhole(path, 1 << 20);
        ASSERT_FALSE(read.ok()) << path;
        EXPECT_NE(read.error().find("not a regular file"), std::string::npos) << read.error();
    }
}

TEST_F(DataFolderTest, MoveToFreeNameNeverReplacesAFile)
{
    const DataFolder folder(root_.string());
    writeFile(root_ / "a", {1});
    writeFile(root_ / "b", {2});
    // A plain rename would silently replace b; here the move must fail and leave both files with
    // their own bytes.
    EXPECT_FALSE(folder.moveToFreeName((root_ / "a").string(), (root_ / "b").string()).ok());
    EXPECT_EQ(readFile(root_ / "a"), Bytes{1});
    EXPECT_EQ(readFile(root_ / "b"), Bytes{2});
    ASSERT_TRUE(folder.moveToFreeName((root_ / "a").string(), (root_ / "c").string()).ok());
    EXPECT_FALSE(fs::exists(root_ / "a"));
    EXPECT_EQ(readFile(root_ / "c"), Bytes{1});
}

TEST_F(DataFolderTest, StaleTemporariesOfDeadGamesGoAndTheRestStay)
{
    // A process id that is surely free: a child that has already ended.
    const pid_t child = ::fork();
    // _exit ends the child at once, without running the exit handlers or flushing the output
    // buffers it inherited from the test program.
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    // Waiting is what frees the id: an ended child that has not been waited for still holds its
    // process id and could pass for a running game.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string self = std::to_string(::getpid());

    // The form is an owned file name, ".tmp-", a process id, "-" and a number. Files under this
    // process's own id count as stale too, although it is running.
    const std::vector<std::string> stale = {"game.data.tmp-" + dead + "-1", "game.data.tmp-" + dead + "-17",
                                            "game.data.tmp-" + self + "-3", "settings.json.tmp-" + dead + "-2"};
    // Each name misses the form or the conditions in one way: a live process, no final number, a
    // letter after the number, or a front part that isOwn turns down, such as the empty one.
    const std::vector<std::string> kept = {
        "game.data",
        "game.data.tmp-1-2", // process 1 always runs: a save of a live game may be under way
        "game.data.tmp-" + dead,
        "game.data.tmp-" + dead + "-1x",
        "game.data.damaged-1",
        ".tmp-" + dead + "-1",
        // Another program's temporaries in the same folder are not the game's to remove.
        "notes.txt.tmp-" + dead + "-1",
        "game.data.bak.tmp-" + dead + "-1",
    };
    for (const std::string& name : stale)
        writeFile(root_ / name, {1});
    for (const std::string& name : kept)
        writeFile(root_ / name, {2});
    fs::create_directories(root_ / ("folder.tmp-" + dead + "-4"));

    // Judges the part before ".tmp-", so game.data.bak is turned down even though it begins with
    // an owned name.
    const auto isOwn = [](const std::string& name) { return name == "game.data" || name == "settings.json"; };
    EXPECT_EQ(DataFolder(root_.string()).removeStaleTemporaries(isOwn), stale.size());
    for (const std::string& name : stale)
        EXPECT_FALSE(fs::exists(root_ / name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(readFile(root_ / name), Bytes{2}) << name;
    EXPECT_TRUE(fs::is_directory(root_ / ("folder.tmp-" + dead + "-4")));
}

TEST_F(DataFolderTest, EnsureExistsRefusesAFolderThatCannotBeWritten)
{
    // The super-user writes anywhere; a read-only mount stops even it, where one may be made.
    const fs::path folder = root_ / "locked";
    fs::create_directories(folder);
    // Read and enter without write: the folder can be found and listed, but no file can be made in
    // it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(folder.c_str(), W_OK) == 0)
    {
        fs::permissions(folder, fs::perms::owner_all);
        GTEST_SKIP() << "running as the super-user: folder permissions do not stop writes (the read-only "
                        "mount case runs in the hostile data-folder table)";
    }
    const Result<void> ready = DataFolder(folder.string()).ensureExists();
    // Put back before the checks, because a failing ASSERT leaves the test at once and would skip
    // anything after it.
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_FALSE(ready.ok());
    EXPECT_NE(ready.error().find("not writable"), std::string::npos) << ready.error();
}
} // namespace deepshaft
