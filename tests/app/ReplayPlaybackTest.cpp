// Recorded runs play back bit for bit: the autopilot on several seeds and scripted runs (a pause and a resume,
// playing again, a meter running dry, leaving for the menu) are recorded as the game records them, read back
// from the data folder and played in a runtime of their own; every `state` line from the first input on must
// equal the recorded run's. A recording played on another scene says where it parts.
#include "app/ReplayPlayback.h"

#include "platform/io/DataFolder.h"

#include "app/Autopilot.h"
#include "app/GameRuntime.h"
#include "app/ScriptRunner.h"
#include "app/StateSnapshot.h"
#include "persistence/SaveSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace deepshaft::test
{
namespace
{
constexpr float kFrameSeconds = 1.0f / 60.0f;

// `state` after every frame, by the frame's index.
using StateLines = std::map<std::uint64_t, std::string>;

void observeStates(GameRuntime& runtime, StateLines& states)
{
    runtime.setFrameObserver([&runtime, &states]
                             { states[runtime.scene().time().frameIndex()] = stateSnapshot(runtime.scene()); });
}

ReplayFile readKept(const TempDir& dir, const char* name)
{
    const Result<ReplayFile> file = readReplayFile(dir.str() + "/" + name);
    EXPECT_TRUE(file.ok()) << name << ": " << file.error();
    return file.ok() ? file.value() : ReplayFile{};
}

// Plays the recording and compares each frame's state from the first input on with the recorded run's.
void expectPlaysBackExactly(const ReplayFile& file, const StateLines& recorded)
{
    ASSERT_GT(file.replay.frames.count, 0u);
    ReplayPlayback playback(file, "", {1920.0f, 1080.0f});
    std::string error;
    ASSERT_TRUE(playback.start(error)) << error;
    const std::uint64_t firstCompared = file.replay.header.start.frameIndex + file.replay.header.firstInputFrame + 1;
    int compared = 0;
    while (playback.step())
    {
        const std::uint64_t frame = playback.runtime().scene().time().frameIndex();
        if (frame < firstCompared)
            continue;
        const auto it = recorded.find(frame);
        ASSERT_NE(it, recorded.end()) << "frame " << frame << " was never recorded";
        ASSERT_EQ(stateSnapshot(playback.runtime().scene()), it->second) << "frame " << frame;
        ++compared;
    }
    EXPECT_EQ(compared, static_cast<int>(file.replay.frames.count - file.replay.header.firstInputFrame));
    const ReplayVerdict verdict = playback.verdict();
    EXPECT_TRUE(verdict.matches) << verdict.why;
    EXPECT_EQ(verdict.end, file.replay.header.end);
    EXPECT_EQ(verdict.depthKm, file.replay.header.depthKm);
}

std::string runScript(const TempDir& dir, const std::string& script, StateLines& states)
{
    RuntimeOptions options;
    options.dataDir = dir.str();
    options.recordRuns = true;
    GameRuntime runtime(options);
    EXPECT_TRUE(runtime.start());
    observeStates(runtime, states);
    std::ostringstream out, err;
    ScriptRunner runner(runtime, kFrameSeconds, out, err);
    std::istringstream in(script);
    EXPECT_TRUE(runner.runAll(in)) << err.str();
    return out.str();
}

class AutopilotReplay : public ::testing::TestWithParam<std::uint32_t>
{
};

TEST_P(AutopilotReplay, PlaysBackEveryStateBitForBit)
{
    TempDir dir;
    StateLines states;
    {
        RuntimeOptions options;
        options.dataDir = dir.str();
        options.seed = GetParam();
        options.recordRuns = true;
        GameRuntime runtime(options);
        ASSERT_TRUE(runtime.start());
        observeStates(runtime, states);
        AutopilotSettings settings;
        settings.seed = GetParam();
        settings.depthLimitKm = 0.4f;
        Autopilot pilot(runtime, settings);
        std::ostringstream out;
        ASSERT_FALSE(pilot.play(out).cause.empty());
    } // the runtime closes: the run, paused at the depth limit, ends as left
    const ReplayFile file = readKept(dir, kLastReplayFile);
    EXPECT_EQ(file.replay.header.end, ReplayEnd::Quit);
    EXPECT_GE(file.replay.header.depthKm, 0.4f);
    expectPlaysBackExactly(file, states);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutopilotReplay, ::testing::Values(1u, 2u, 7u));

TEST(ScriptedReplay, RunsWithPausesPlayingAgainAndEveryEndingPlayBack)
{
    const struct
    {
        const char* name;
        const char* script;
        ReplayEnd end;
    } cases[] = {
        // Walks, pauses, drags the view while paused, resumes, turns and jumps, then idles until a meter runs dry.
        {"pause and resume",
         "tap PlayButton\nstick 0 1\nwait 1.5\ntap PauseButton\nwait 1\ndrag 40 0\ntap ResumeButton\nstick 1 0\n"
         "wait 0.7\njump\nwait 0.4\nstick 0 0\ndrag -25 3\nwait 60\n",
         ReplayEnd::Resource1},
        // The first run ends dry; playing again starts a second run straight from the reload.
        {"play again",
         "tap PlayButton\nstick 0 1\nwait 0.5\nstick 0 0\nwait 50\ntap PlayAgainButton\nwait 0.3\nstick -1 0\n"
         "wait 0.6\njump\nstick 0 0\nwait 2\n",
         ReplayEnd::Quit},
        // Leaves for the menu from the pause panel.
        {"home from pause",
         "tap PlayButton\nstick 0 1\nwait 2\ntap PauseButton\nstick 0 0\ntap PauseHomeButton\nframes 2\n",
         ReplayEnd::Quit},
        // The character menu before the run, and a jump as the first input.
        {"jump first",
         "tap CharactersButton\ntap CharacterBackButton\ntap PlayButton\nwait 0.5\njump\nwait 1\nstick 0.3 -0.6\n"
         "wait 1\n",
         ReplayEnd::Quit},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        StateLines states;
        runScript(dir, c.script, states);
        const ReplayFile file = readKept(dir, kLastReplayFile);
        EXPECT_EQ(file.replay.header.end, c.end);
        expectPlaysBackExactly(file, states);
    }
}

TEST(ScriptedReplay, TheDeepestRunIsKeptAndTheSaveIsLeftAlone)
{
    // Two runs: a walk off the floor into the shaft, then a short one. last.replay is the second, best.replay the
    // first; the save file is the game's own, 370 bytes.
    TempDir dir;
    StateLines states;
    runScript(dir,
              "tap PlayButton\nstick 0 1\nwait 1\nstick 0 0\nwait 50\ntap PlayAgainButton\nstick 1 0\nframes 3\n"
              "stick 0 0\nwait 1\n",
              states);
    const ReplayFile best = readKept(dir, kBestReplayFile);
    const ReplayFile last = readKept(dir, kLastReplayFile);
    EXPECT_GT(best.replay.header.depthKm, last.replay.header.depthKm);
    EXPECT_NE(best.replay.header.end, ReplayEnd::Quit);
    EXPECT_EQ(last.replay.header.end, ReplayEnd::Quit);
    EXPECT_TRUE(last.replay.header.start.enterAtLoad);
    std::ifstream save(dir.str() + "/game.data", std::ios::binary | std::ios::ate);
    EXPECT_EQ(static_cast<long long>(save.tellg()), 370);
}

TEST(ScriptedReplay, AScriptThatMovesTheCharacterKeepsNoRecording)
{
    TempDir dir;
    StateLines states;
    runScript(dir, "tap PlayButton\nteleport 0 0 8\nstick 0 1\nwait 1\n", states);
    EXPECT_FALSE(std::ifstream(dir.str() + "/" + kLastReplayFile).good());
}

TEST(ScriptedReplay, PlaybackWritesNothingToTheDataFolderItCameFrom)
{
    TempDir dir;
    StateLines states;
    runScript(dir, "tap PlayButton\nstick 0 1\nwait 2\n", states);
    const ReplayFile file = readKept(dir, kLastReplayFile);
    std::ifstream save(dir.str() + "/game.data", std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
    std::vector<std::string> namesBefore = DataFolder(dir.str()).entryNames();
    std::sort(namesBefore.begin(), namesBefore.end());
    EXPECT_EQ(namesBefore,
              (std::vector<std::string>{"best.ghost", "best.replay", "game.data", "last.replay", "settings.json"}));
    ReplayPlayback playback(file, "", {1280.0f, 720.0f});
    std::string error;
    ASSERT_TRUE(playback.start(error)) << error;
    while (playback.step())
    {
    }
    EXPECT_TRUE(playback.verdict().matches);
    std::ifstream again(dir.str() + "/game.data", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before);
    std::vector<std::string> names = DataFolder(dir.str()).entryNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, namesBefore) << "the playback added or took away a file";
}
TEST(ScriptedReplay, OnAnotherSceneThePlaybackSaysWhereItParts)
{
    TempDir dir;
    StateLines states;
    runScript(dir, "tap PlayButton\nstick 0 1\nwait 1\nstick 1 0\nwait 1\n", states);
    const ReplayFile file = readKept(dir, kLastReplayFile);
    ReplayPlayback playback(file, std::string(DEEPSHAFT_TEST_DIR) + "/scenes/player_run.json", {1280.0f, 720.0f});
    std::string error;
    ASSERT_TRUE(playback.start(error)) << error;
    while (playback.step())
    {
    }
    const ReplayVerdict verdict = playback.verdict();
    EXPECT_FALSE(verdict.matches);
    ASSERT_TRUE(verdict.firstDifference.has_value());
    EXPECT_LT(*verdict.firstDifference, file.replay.frames.count);
    EXPECT_FALSE(verdict.why.empty());
}
} // namespace
} // namespace deepshaft::test
