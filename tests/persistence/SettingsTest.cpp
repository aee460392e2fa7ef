// The player's settings in settings.json: typed keys with defaults, written only when a value changes,
// members this build does not know kept, and a file this build cannot take kept aside.
#include "persistence/Settings.h"

#include "persistence/SettingKeys.h"
#include "support/OrdinaryFileAccess.h"
#include "support/SmallTmpfs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace deepshaft
{
namespace
{
namespace fs = std::filesystem;

// Two keys of the tests' own, so that whole and fractional numbers with bounds are covered. Both
// default to 0, and the dotted names put them in one "stats" block of the file.
constexpr IntSetting kRuns{"stats.runs", 0, 0, 1000000};
constexpr NumberSetting kBest{"stats.bestKm", 0.0, 0.0, 1.0e6};

class SettingsTest : public testing::Test
{
  protected:
    std::string settingsPath() const { return temp_.str() + "/settings.json"; }
    void writeText(const std::string& path, const std::string& text) const
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    std::string readText(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Sorted, since a directory lists its names in no set order and the tests compare whole lists.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(temp_.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Loads the folder's file into fresh settings, as the next start of the game does.
    std::unique_ptr<Settings> reopened()
    {
        // Changes are written in the background, so the writes must be finished before the file is
        // read again, or the new settings could miss the last change.
        folder_.finishWrites();
        auto settings = std::make_unique<Settings>();
        settings->load(folder_, log_);
        return settings;
    }

#ifndef __EMSCRIPTEN__
    // A folder of its own holding `settingsText` as its settings file, then made read-only (a tmpfs mounted
    // read-only, which binds the super-user too); empty where this machine cannot mount one.
    fs::path readOnlyFolderWith(const std::string& settingsText)
    {
        readOnly_ = std::make_unique<test::SmallTmpfs>(temp_.path() / "read-only", "size=64k");
        if (!readOnly_->mounted())
            return {};
        // Written while the mount still takes files; after the remount below this would fail.
        writeText((readOnly_->path() / "settings.json").string(), settingsText);
        if (!readOnly_->remountReadOnly())
        {
            // The empty path makes the caller skip its test, so the failure is recorded here;
            // otherwise a remount that went wrong would look like a machine that cannot mount.
            ADD_FAILURE() << "cannot make the tmpfs read-only";
            return {};
        }
        return readOnly_->path();
    }
#endif

    test::TempDir temp_;
    EngineLog log_;
    DataFolder folder_{temp_.str()};
#ifndef __EMSCRIPTEN__
    // Declared after temp_ and so destroyed before it: the mount point lies inside the temporary
    // folder.
    std::unique_ptr<test::SmallTmpfs> readOnly_;
#endif
};

// A missing file is the normal first start: defaults apply, nothing is logged and no file appears.
// Setting a word to its present value still returns true, because the result says whether the
// value is allowed, not whether it was written.
TEST_F(SettingsTest, WithoutAFileEveryKeyHasItsDefaultAndNothingIsWritten)
{
    Settings s;
    s.load(folder_, log_);
    EXPECT_TRUE(s.get(settings::kVibration));
    EXPECT_TRUE(s.get(settings::kGhost));
    EXPECT_EQ(s.get(settings::kGraphics), "auto");
    EXPECT_TRUE(s.get(settings::kGuidesSeen).empty());
    // Setting a value to what it already is changes nothing on the disk.
    s.set(settings::kVibration, true);
    EXPECT_TRUE(s.set(settings::kGraphics, "auto"));
    folder_.finishWrites();
    EXPECT_TRUE(entries().empty());
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsTest, ChangedValuesOfEveryKindComeBackOnTheNextStart)
{
    {
        Settings s;
        s.load(folder_, log_);
        s.set(settings::kVibration, false);
        EXPECT_TRUE(s.set(settings::kGraphics, "low"));
        s.add(settings::kGuidesSeen, "stick");
        s.add(settings::kGuidesSeen, "jump");
        // Adding a word a second time must change nothing: the list read back is "stick", "jump",
        // in the order of their first adding.
        s.add(settings::kGuidesSeen, "stick");
        EXPECT_TRUE(s.set(kRuns, 12));
        EXPECT_TRUE(s.set(kBest, 3.25));
        EXPECT_FALSE(s.get(settings::kVibration)) << "a change is in effect at once";
    }
    const auto s = reopened();
    EXPECT_FALSE(s->get(settings::kVibration));
    EXPECT_TRUE(s->get(settings::kGhost));
    EXPECT_EQ(s->get(settings::kGraphics), "low");
    EXPECT_EQ(s->get(settings::kGuidesSeen), (std::vector<std::string>{"stick", "jump"}));
    EXPECT_EQ(s->get(kRuns), 12);
    EXPECT_DOUBLE_EQ(s->get(kBest), 3.25);
    const std::string text = readText(settingsPath());
    EXPECT_NE(text.find("\"version\": 1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"stats\": {"), std::string::npos) << "dotted keys make one block: " << text;
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.json"});
    EXPECT_TRUE(log_.lines().empty());
}

// A refused set returns false, leaves the value as it was and writes no file. The three cases are
// a word that is not on the key's list, a number under the lowest allowed, and an infinity where
// the limit is 1.0e6.
TEST_F(SettingsTest, ValuesOutsideAKeysRangeOrWordsAreRefused)
{
    Settings s;
    s.load(folder_, log_);
    EXPECT_FALSE(s.set(settings::kGraphics, "ultra"));
    EXPECT_FALSE(s.set(kRuns, -1));
    EXPECT_FALSE(s.set(kBest, std::numeric_limits<double>::infinity()));
    EXPECT_EQ(s.get(settings::kGraphics), "auto");
    EXPECT_EQ(s.get(kRuns), 0);
    folder_.finishWrites();
    EXPECT_TRUE(entries().empty());
}

// A bad value spoils only its own key: "yes" is no boolean, "ultra" is no known word and
// 99999999999 is above the limit of 1000000, so each reads as its default. The file still counts
// as sound, so it is not moved aside and nothing is logged.
TEST_F(SettingsTest, MembersThisBuildDoesNotKnowAreKeptAndBadValuesReadAsDefaults)
{
    writeText(settingsPath(), R"({"version": 1, "fromNewerBuild": {"a": [1, 2]}, "ghost": "yes", "graphics": "ultra",
                                 "stats": {"runs": 99999999999}})");
    Settings s;
    s.load(folder_, log_);
    EXPECT_TRUE(s.get(settings::kGhost)) << "a value of the wrong kind reads as the default";
    EXPECT_EQ(s.get(settings::kGraphics), "auto");
    EXPECT_EQ(s.get(kRuns), 0);
    // Changing an unrelated key makes the file be written again. The unknown member and the bad
    // "ghost" text must both come through that, so defaults used for reading are not written over
    // what the file said.
    s.set(settings::kVibration, false);
    const auto again = reopened();
    EXPECT_FALSE(again->get(settings::kVibration));
    const std::string text = readText(settingsPath());
    EXPECT_NE(text.find("\"fromNewerBuild\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"ghost\": \"yes\""), std::string::npos) << text;
    EXPECT_TRUE(log_.lines().empty());
}

// One file that load must turn down. `name` becomes part of the test's name, so it may hold only
// letters and digits, and `why` is a piece of text the log has to contain.
struct UnreadableCase
{
    const char* name;
    std::string text;
    const char* why;
};

class SettingsKeptAside : public SettingsTest, public testing::WithParamInterface<UnreadableCase>
{
};

// Here the load itself moves the file aside, unlike the save file, which waits for the next save.
// The settings path is then free, so the first change writes a new file from the defaults.
TEST_P(SettingsKeptAside, AFileThisBuildCannotTakeIsKeptAsideAndTheDefaultsAreUsed)
{
    const UnreadableCase& c = GetParam();
    writeText(settingsPath(), c.text);
    {
        Settings s;
        s.load(folder_, log_);
        EXPECT_TRUE(s.get(settings::kVibration));
        EXPECT_TRUE(log_.contains(c.why)) << (log_.lines().empty() ? "" : log_.lines().front().text);
        EXPECT_TRUE(log_.contains("Damaged settings file kept as " + settingsPath() + ".damaged-1"));
        EXPECT_EQ(readText(settingsPath() + ".damaged-1"), c.text) << "kept byte for byte";
        EXPECT_FALSE(fs::exists(settingsPath()));
        s.set(settings::kVibration, false);
    }
    const auto s = reopened();
    EXPECT_FALSE(s->get(settings::kVibration)) << "the next change writes a fresh file";
}

// Each row fails for a different cause. The version 18446744073709551615 is 2^64 - 1 and must read
// as newer, not wrap to a small or negative number. 5000 open brackets go past the nesting limit,
// and 300 * 1024 letters past the length limit. An empty file is damage, whereas a missing one is
// not.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsKeptAside,
    testing::Values(UnreadableCase{"NotJson", "{\"version\": 1, \"vibration\": fal", "it is not JSON"},
                    UnreadableCase{"NotAnObject", "[1, 2, 3]", "it is not a JSON object"},
                    UnreadableCase{"NoVersion", "{\"vibration\": false}", "it has no integer \"version\""},
                    UnreadableCase{"TextVersion", "{\"version\": \"1\"}", "it has no integer \"version\""},
                    UnreadableCase{"NewerVersion", "{\"version\": 2, \"vibration\": false}",
                                   "written by a newer version of the game (version 2)"},
                    UnreadableCase{"HugeVersion", "{\"version\": 18446744073709551615}", "newer version"},
                    UnreadableCase{"ZeroVersion", "{\"version\": 0}", "is not one the game writes"},
                    UnreadableCase{"TooDeep", "{\"version\": 1, \"a\": " + std::string(5000, '[') + "}",
                                   "nests deeper than"},
                    UnreadableCase{"TooLong", "{\"version\": 1, \"a\": \"" + std::string(300 * 1024, 'x') + "\"}",
                                   "it is too long"},
                    UnreadableCase{"Empty", "", "it is not JSON"}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// Each load moves the current file aside under the next number, so the path is free for the next
// round. After seven rounds, copies 1 and 2 have been dropped. No settings.json remains, since
// nothing was set and loading alone writes none.
TEST_F(SettingsTest, KeptAsideFilesAreNumberedAndOnlyTheNewestFiveStay)
{
    for (int n = 1; n <= 7; ++n)
    {
        writeText(settingsPath(), "damaged " + std::to_string(n));
        reopened();
    }
    EXPECT_EQ(entries(),
              (std::vector<std::string>{"settings.json.damaged-3", "settings.json.damaged-4", "settings.json.damaged-5",
                                        "settings.json.damaged-6", "settings.json.damaged-7"}));
    EXPECT_EQ(readText(settingsPath() + ".damaged-7"), "damaged 7");
}

// Reading works and both changes take effect in memory, although neither can reach the disk. The
// failed writes must leave the old file whole and be told once, not once for each change.
TEST_F(SettingsTest, AReadOnlyFolderKeepsItsFilesAndTheChoicesLastTheRun)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a wasm program mounts no file systems";
#else
    const std::string good = R"({"version": 1, "graphics": "high"})";
    const fs::path mountPoint = readOnlyFolderWith(good);
    if (mountPoint.empty())
        GTEST_SKIP() << "no read-only folder here (mounting a tmpfs needs the super-user)";
    std::string after;
    {
        // Not opened by a runtime, so the folder still counts as usable and the writes are tried.
        const DataFolder folder(mountPoint.string());
        Settings s;
        s.load(folder, log_);
        EXPECT_EQ(s.get(settings::kGraphics), "high") << "a read-only folder still reads";
        s.set(settings::kGraphics, "low");
        s.set(settings::kGraphics, "medium");
        folder.finishWrites();
        EXPECT_EQ(s.get(settings::kGraphics), "medium") << "the choice lasts the run";
        // Read after finishWrites, so both attempts to write are over when the content is taken.
        after = readText((mountPoint / "settings.json").string());
    }
    EXPECT_EQ(after, good);
    int told = 0;
    for (const LogLine& line : log_.lines())
        told += line.text.rfind("Settings not saved: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(told, 1) << "one line, however many changes";
#endif
}

// The damaged file can be read but not renamed. Settings then reports that it was not kept and
// withholds later writes, since writing would destroy the only copy.
TEST_F(SettingsTest, ADamagedFileThatCannotBeMovedAsideIsNeverWrittenOver)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a wasm program mounts no file systems";
#else
    const fs::path mountPoint = readOnlyFolderWith("damaged");
    if (mountPoint.empty())
        GTEST_SKIP() << "no read-only folder here (mounting a tmpfs needs the super-user)";
    bool kept = true;
    {
        const DataFolder folder(mountPoint.string());
        Settings s;
        s.load(folder, log_);
        // Taken before the block ends, because the settings object is gone by the time the checks
        // run.
        kept = s.kept();
        s.set(settings::kGhost, false);
        folder.finishWrites();
    }
    const std::string after = readText((mountPoint / "settings.json").string());
    EXPECT_FALSE(kept);
    EXPECT_EQ(after, "damaged");
    EXPECT_TRUE(log_.contains("Settings file damaged and not kept, so not saved over: "));
#endif
}

// A file that cannot be opened may hold good settings, so it is neither moved aside nor replaced,
// and the run goes on with defaults: "ghost" reads true although the file says false.
TEST_F(SettingsTest, AFileThatCannotBeOpenedIsLeftAloneAndNeverWrittenOver)
{
    const std::string good = R"({"version": 1, "ghost": false})";
    writeText(settingsPath(), good);
    // The folder stays open to ordinary users, so the refusal comes from the file's own
    // permissions and not from the folder's.
    ASSERT_EQ(::chmod(temp_.str().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(settingsPath().c_str(), 0), 0);
    Settings s;
    {
        const test::OrdinaryFileAccess asPlayer;
        if (!asPlayer.holds())
            GTEST_SKIP() << "file permissions do not hold for this test";
        s.load(folder_, log_);
    }
    EXPECT_TRUE(log_.contains("Settings not read, so not saved over: ")) << log_.lines().size();
    EXPECT_TRUE(s.get(settings::kGhost));
    // Ordinary access has ended here, so permissions may no longer hold a write back. The file
    // survives because the settings remember from the load that they must not write over it.
    s.set(settings::kVibration, false);
    folder_.finishWrites();
    ASSERT_EQ(::chmod(settingsPath().c_str(), 0644), 0);
    EXPECT_EQ(readText(settingsPath()), good);
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.json"});
}
} // namespace
} // namespace deepshaft
