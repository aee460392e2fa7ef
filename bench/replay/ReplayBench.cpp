// Replays: the bytes a minute of the autopilot's play takes, and how many times faster than real time a recording
// plays back with no window. The autopilot plays seed 1 to 1 km at a fixed 1/60 s. The window's and the page's
// frame times are that run's with a display's jitter put on the recordings' grid (FrameTimeGrid), as the window
// and the page do before the game sees them; "raw" is the window's times left off the grid, for comparison.
#include "app/Autopilot.h"
#include "app/FrameTimeGrid.h"
#include "app/GameRuntime.h"
#include "app/ReplayPlayback.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <unistd.h>

namespace deepshaft
{
namespace
{
// The autopilot's run, recorded once for every benchmark here.
const ReplayFile& autopilotRun()
{
    static const ReplayFile file = []
    {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("deepshaft-replay-bench-" + std::to_string(::getpid()));
        {
            RuntimeOptions options;
            options.dataDir = dir.string();
            options.recordRuns = true;
            GameRuntime runtime(options);
            runtime.start();
            AutopilotSettings settings;
            settings.depthLimitKm = 1.0f;
            Autopilot pilot(runtime, settings);
            std::ostringstream out;
            pilot.play(out);
        }
        Result<ReplayFile> read = readReplayFile((dir / kLastReplayFile).string());
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        return read ? read.value() : ReplayFile{};
    }();
    return file;
}

// The run with its frame times given by `timing`, written out again.
template <class Timing> std::vector<std::uint8_t> withFrameTimes(Timing timing)
{
    ReplayFile file = autopilotRun();
    ReplayFrames frames;
    ReplayBuilder builder(frames);
    ReplayCursor cursor(file.replay.frames);
    while (!cursor.done())
    {
        ReplayFrame frame = cursor.next();
        frame.frameSeconds = timing();
        builder.add(frame);
    }
    file.replay.frames = frames;
    return encodeReplay(file);
}

void BM_ReplayBytesPerMinute(benchmark::State& state)
{
    const ReplayFile& run = autopilotRun();
    if (run.replay.frames.count == 0)
    {
        state.SkipWithError("the autopilot's run was not recorded");
        return;
    }
    std::mt19937 random(11);
    std::normal_distribution<double> vsyncJitter(0.0, 0.0003); // a window's measured 60 Hz frames
    std::normal_distribution<double> pageJitter(0.0, 0.0001);  // the page's frame timestamps
    const int kind = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> bytes;
    for (auto _ : state)
    {
        FrameTimeGrid grid;
        switch (kind)
        {
        case 0:
            bytes = encodeReplay(run);
            break;
        case 1:
            bytes = withFrameTimes([&] { return grid.next(1.0 / 60.0 + vsyncJitter(random)); });
            break;
        case 2:
            bytes =
                withFrameTimes([&] { return grid.next(std::round((1.0 / 60.0 + pageJitter(random)) * 1e4) / 1e4); });
            break;
        default:
            bytes = withFrameTimes([&] { return static_cast<float>(1.0 / 60.0 + vsyncJitter(random)); });
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    const double minutes = static_cast<double>(run.replay.frames.count) / 60.0 / 60.0;
    state.counters["bytesPerMinute"] = static_cast<double>(bytes.size()) / minutes;
    state.counters["minutes"] = minutes;
    state.SetLabel(kind == 0 ? "fixed 1/60 s" : kind == 1 ? "window" : kind == 2 ? "page" : "window, raw times");
}

void BM_ReplayPlaybackSpeed(benchmark::State& state)
{
    const ReplayFile& run = autopilotRun();
    double played = 0.0;
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        ReplayPlayback playback(run, "", {1280.0f, 720.0f});
        std::string error;
        if (!playback.start(error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
        while (playback.step())
        {
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        played += static_cast<double>(run.replay.frames.count) / 60.0;
        if (!playback.verdict().matches)
            state.SkipWithError("the playback differs from the recording");
    }
    state.counters["timesRealTime"] = played / seconds;
}
} // namespace

BENCHMARK(BM_ReplayBytesPerMinute)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayPlaybackSpeed)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
} // namespace deepshaft
