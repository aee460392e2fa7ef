// The player's history in settings.json's "stats" block: each ended run adds to the runs, the depth in all, the
// deepest depth of its level, its cause of death and the last runs' depths (at most 20), in one write; a block
// damaged by hand reads as empty and never stops a run from counting; the record screen's lines and bars say it.
// A run counts when the game keeps its recording, and a played-back run never does.
#include "replay/RunHistory.h"

#include "platform/core/NumberText.h"
#include "platform/io/DataFolder.h"

#include "app/GameRuntime.h"
#include "app/ScriptRunner.h"
#include "persistence/SettingKeys.h"
#include "persistence/Settings.h"
#include "replay/ReplayFormat.h"
#include "replay/RunHistoryPanel.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace deepshaft::test
{
namespace
{
class RunHistoryTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The listener counts changes to the folder. Tests compare the count before and after a
        // run, so anything counted earlier does not matter.
        folder_.setChangeListener([this] { ++writes_; });
        settings_.load(folder_, log_);
    }
    // Pending writes have to land first. A second Settings then loads the file from disk, so the
    // result shows what was saved and not what settings_ still holds in memory.
    RunHistory reopened()
    {
        folder_.finishWrites();
        Settings again;
        again.load(folder_, log_);
        return RunHistory::read(again);
    }

    // The order matters: folder_ takes its path from temp_, so temp_ has to be built first, and it
    // is destroyed last, after the folder that uses it.
    TempDir temp_;
    EngineLog log_;
    DataFolder folder_{temp_.str()};
    Settings settings_;
    int writes_ = 0;
};

TEST_F(RunHistoryTest, EachRunAddsToEveryFigureInOneWrite)
{
    const struct
    {
        float depthKm;
        ReplayEnd end;
    } runs[] = {{0.30f, ReplayEnd::Blade},     {0.95f, ReplayEnd::Resource1}, {1.40f, ReplayEnd::Resource1},
                {2.60f, ReplayEnd::Fireball},  {0.50f, ReplayEnd::Quit},      {1.10f, ReplayEnd::Resource3},
                {0.10f, ReplayEnd::Resource2}, {-0.02f, ReplayEnd::Quit}};
    double total = 0.0;
    for (const auto& run : runs)
    {
        const int before = writes_;
        RunHistory::addRun(settings_, run.depthKm, run.end);
        folder_.finishWrites();
        EXPECT_EQ(writes_, before + 1) << "a run's figures reach the file together";
        // A run that ended above the start adds nothing, so -0.02 counts as 0 and the eight runs
        // come to 6.95 km.
        total += std::max(0.0, static_cast<double>(run.depthKm));
    }
    const RunHistory h = reopened();
    EXPECT_EQ(h.runs, 8);
    EXPECT_NEAR(h.totalKm, total, 1e-5);
    // Resource1, resource2, resource3, blade, fireball; a run left unfinished is no death.
    EXPECT_EQ(h.deaths, (std::array<std::int64_t, 5>{2, 1, 1, 1, 1}));
    // The start stretch, then level 1 (from 0.77 km), level 2 (from 1.52 km) and level 3 (from 2.52 km).
    ASSERT_EQ(h.deepestPerLevel.size(), 4u);
    // The runs of 0.30, 0.50, 0.10 and -0.02 km ended in the start stretch. The deepest of them
    // ended by Quit, so an unfinished run counts for depth though not as a death.
    EXPECT_NEAR(h.deepestPerLevel[0], 0.50, 1e-6);
    // Level 1 saw 0.95, 1.40 and then 1.10 km; the later, shallower run must not replace the
    // deepest.
    EXPECT_NEAR(h.deepestPerLevel[1], 1.40, 1e-6);
    EXPECT_EQ(h.deepestPerLevel[2], 0.0) << "no run ended in level 2";
    EXPECT_NEAR(h.deepestPerLevel[3], 2.60, 1e-6);
    ASSERT_EQ(h.lastRuns.size(), 8u);
    EXPECT_NEAR(h.lastRuns.front(), 0.30, 1e-6);
    EXPECT_EQ(h.lastRuns.back(), 0.0) << "a run that never went below the start is 0 km";
}

TEST_F(RunHistoryTest, TheChartKeepsTheLastTwentyRuns)
{
    for (int run = 1; run <= 23; ++run)
        RunHistory::addRun(settings_, static_cast<float>(run) / 10.0f, ReplayEnd::Blade);
    const RunHistory h = reopened();
    // The number of runs is kept apart from the list of depths, so it goes on counting after the
    // list is full. Run 4, at 0.4 km, is then the oldest one listed.
    EXPECT_EQ(h.runs, 23);
    ASSERT_EQ(h.lastRuns.size(), 20u);
    EXPECT_NEAR(h.lastRuns.front(), 0.4, 1e-6) << "the three oldest went";
    EXPECT_NEAR(h.lastRuns.back(), 2.3, 1e-6);
}

TEST_F(RunHistoryTest, ABlockDamagedByHandReadsAsEmptyAndRunsStillCount)
{
    // The block has the wrong type, then its entries do, then its numbers and shapes do not fit:
    // 1e30 is beyond a 64-bit integer and deaths has two entries instead of five. One bad entry
    // empties a list, so the good 1 beside "x" is dropped too.
    const char* damaged[] = {
        R"({"version": 1, "stats": "lots"})",
        R"({"version": 1, "stats": {"runs": -4, "totalKm": "far", "lastRuns": [1, "x"], "deepestPerLevel": [1e300]}})",
        R"({"version": 1, "stats": {"runs": 1e30, "deaths": [1, 2], "lastRuns": {"a": 1}}})",
    };
    for (const char* text : damaged)
    {
        SCOPED_TRACE(text);
        TempDir dir;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the settings load it.
        std::ofstream(dir.str() + "/settings.json") << text;
        const DataFolder folder(dir.str());
        Settings settings;
        settings.load(folder, log_);
        const RunHistory before = RunHistory::read(settings);
        EXPECT_EQ(before.runs, 0);
        EXPECT_TRUE(before.lastRuns.empty());
        EXPECT_TRUE(before.deepestPerLevel.empty());
        RunHistory::addRun(settings, 1.25f, ReplayEnd::Resource2);
        const RunHistory after = RunHistory::read(settings);
        EXPECT_EQ(after.runs, 1);
        EXPECT_EQ(after.deaths[1], 1);
        ASSERT_EQ(after.lastRuns.size(), 1u);
        EXPECT_NEAR(after.lastRuns[0], 1.25, 1e-6);
    }
}

TEST(RunHistoryLines, TheRecordScreenSaysTheHistoryInAFewLines)
{
    // A fixed culture keeps the decimal point and the thousands comma independent of the machine's
    // language.
    const Culture culture = Culture::invariant();
    RunHistory none;
    EXPECT_EQ(RunHistoryPanel::summaryLine(none, culture), "No runs yet: your history shows here");
    EXPECT_EQ(RunHistoryPanel::deathsLine(none), "");
    EXPECT_EQ(RunHistoryPanel::levelsLine(none, culture), "");

    RunHistory one;
    one.runs = 1;
    one.totalKm = 0.5;
    EXPECT_EQ(RunHistoryPanel::summaryLine(one, culture), "1 run, 0.50 km in all");

    RunHistory many;
    many.runs = 1234;
    many.totalKm = 2345.678;
    many.deaths = {3, 0, 1, 7, 0};
    // The first entry is the start stretch, so an entry's index is its level. Levels 1, 3, 4, 5
    // and 6 have a depth; the line has room for four and drops level 1, while level 2 at 0.0
    // counts as not reached.
    many.deepestPerLevel = {0.75, 1.4, 0.0, 3.1, 4.2, 5.3, 6.0};
    EXPECT_EQ(RunHistoryPanel::summaryLine(many, culture), "1234 runs, 2,345.68 km in all");
    EXPECT_EQ(RunHistoryPanel::deathsLine(many), "Deaths: green 3, yellow 1, blades 7")
        << "causes never met are left out";
    EXPECT_EQ(RunHistoryPanel::levelsLine(many, culture),
              "Deepest by level: 3: 3.10 km, 4: 4.20 km, 5: 5.30 km, 6: 6.00 km")
        << "the four deepest levels reached";
}

TEST(RunHistoryLines, TheDeepestRunFillsTheChartAndEveryRunShows)
{
    // Each height is the depth divided by the deepest one, but at least 0.02 so that a bar stays
    // visible: 0.02 of 4.0 would be 0.005 and is raised. When all depths are zero there is nothing
    // to divide by, and the bars get that minimum.
    const struct
    {
        std::vector<double> depths;
        std::vector<float> heights;
    } cases[] = {
        {{}, {}},
        {{2.0, 1.0, 0.5}, {1.0f, 0.5f, 0.25f}},
        {{0.0, 4.0, 0.02}, {0.02f, 1.0f, 0.02f}},
        {{0.0, 0.0}, {0.02f, 0.02f}},
    };
    for (const auto& c : cases)
    {
        const std::vector<float> heights = RunHistoryPanel::barHeights(c.depths);
        ASSERT_EQ(heights.size(), c.heights.size());
        for (std::size_t i = 0; i < heights.size(); ++i)
            EXPECT_FLOAT_EQ(heights[i], c.heights[i]) << i;
    }
}

TEST(RunHistoryGame, AnEndedRunCountsWithTheDepthAndCauseItsRecordingKeeps)
{
    TempDir dir;
    {
        // The runtime lives only in this block, so it is destroyed before the files it wrote are
        // read below.
        RuntimeOptions options;
        options.dataDir = dir.str();
        options.recordRuns = true;
        GameRuntime runtime(options);
        ASSERT_TRUE(runtime.start());
        std::ostringstream out, err;
        ScriptRunner runner(runtime, 1.0f / 60.0f, out, err);
        // Half a second of stick starts the run, and the 30 s wait gives it time to end by itself
        // before the home button is tapped.
        std::istringstream script("tap PlayButton\nstick 0 1\nwait 0.5\nstick 0 0\nwait 30\ntap HomeButton\n");
        ASSERT_TRUE(runner.runAll(script)) << err.str();
    }
    const Result<ReplayFile> best =
        decodeReplay(DataFolder(dir.str()).readWhole(dir.str() + "/best.replay", 1 << 20).value());
    ASSERT_TRUE(best.ok());
    const ReplayHeader& run = best.value().replay.header;
    // Quit has no place among the five causes of death, so this has to hold before run.end is used
    // as an index below.
    ASSERT_NE(run.end, ReplayEnd::Quit);

    EngineLog log;
    const DataFolder folder(dir.str());
    Settings settings;
    settings.load(folder, log);
    const RunHistory h = RunHistory::read(settings);
    EXPECT_EQ(h.runs, 1) << "the menu before and after the run is no run";
    EXPECT_EQ(h.deaths[static_cast<std::size_t>(run.end)], 1);
    ASSERT_EQ(h.lastRuns.size(), 1u);
    // The history keeps doubles and the recording a float, so the value is narrowed before
    // comparing. With a single run the total equals its depth.
    EXPECT_FLOAT_EQ(static_cast<float>(h.lastRuns[0]), run.depthKm);
    EXPECT_FLOAT_EQ(static_cast<float>(h.totalKm), run.depthKm);
}
} // namespace
} // namespace deepshaft::test
