// The frames right after a death, when the rules save game.data on every frame of the game-over fade:
// the built-in scene, a run that steps into a blade, then 2 s of frames at 1/60 s, each timed as the
// window game runs it (the frame and whatever it waits for). The figure is the longest of those frames,
// and how many saves the death asked for; the median of five deaths.
#include "app/GameRuntime.h"
#include "app/ScriptRunner.h"
#include "flow/GameManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace deepshaft
{
namespace
{
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFramesAfterDeath = 120; // 2 s

void BM_LongestFrameAfterDeath(benchmark::State& state)
{
    double longestMs = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        char name[] = "/tmp/deepshaft-death-bench-XXXXXX";
        if (mkdtemp(name) == nullptr)
        {
            state.SkipWithError("no temporary folder");
            return;
        }
        double longest = 0.0;
        {
            RuntimeOptions options;
            options.dataDir = name;
            GameRuntime runtime(options);
            runtime.setWaitForWritesEachFrame(false); // as the window game runs
            if (!runtime.start())
            {
                state.SkipWithError("the built-in scene did not load");
                return;
            }
            std::ostringstream out;
            std::ostringstream err;
            ScriptRunner runner(runtime, kFrameSeconds, out, err);
            int line = 0;
            for (const char* command :
                 {"tap PlayButton", "stick 0 0.05", "frames 2", "stick 0 0", "frames 30", "teleport -4 -70 3"})
                runner.run(command, ++line);
            state.ResumeTiming();
            for (int frame = 0; frame < kFramesAfterDeath; ++frame)
            {
                const auto started = std::chrono::steady_clock::now();
                runtime.frame(kFrameSeconds);
                const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
                longest = std::max(longest, took.count());
            }
            state.PauseTiming();
            if (GameManager::instance == nullptr || !GameManager::instance->GameOver())
                state.SkipWithError("the run did not end in the blade");
        }
        std::error_code ignored;
        std::filesystem::remove_all(name, ignored);
        longestMs = longest;
        state.counters["longestFrameMs"] = longestMs;
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(BM_LongestFrameAfterDeath)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
} // namespace deepshaft
