// What a frame costs deep in the shaft, below the deepest level where all thirteen level rows act,
// against the same frame at the start floor. Both run the built-in scene "Game" in the menu, where the
// player stands still but the level stage still runs. BM_DeepFrameOverStartFrame prints the two medians
// and their ratio from one process; the cost must not grow with depth.
#include "app/GameRuntime.h"
#include "player/PlayerController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace deepshaft
{
namespace
{
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kWarmUpGameSeconds = 5.0f; // the fades of the first frames below the rows are still running

// A runtime with its own data folder, the player put at a height and the game clock run on for 5 s.
class DeepShaft
{
  public:
    explicit DeepShaft(float playerHeight)
        : folder_(std::filesystem::temp_directory_path() /
                  ("deepshaft-fog-bench-" + std::to_string(static_cast<int>(-playerHeight)))),
          runtime_(options(folder_.string()))
    {
        ok_ = runtime_.start();
        if (!ok_)
            return;
        runtime_.frame(kFrameSeconds);
        ok_ = PlayerController::instance != nullptr;
        if (!ok_)
            return;
        PlayerController::instance->object().transform().setWorldPosition({0.0f, playerHeight, 0.0f});
        const double until = runtime_.scene().time().clock() + kWarmUpGameSeconds;
        while (runtime_.scene().time().clock() < until)
            runtime_.frame(kFrameSeconds);
    }
    ~DeepShaft()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    bool ok() const { return ok_; }
    GameRuntime& runtime() { return runtime_; }

  private:
    static RuntimeOptions options(const std::string& dataDir)
    {
        RuntimeOptions o;
        o.dataDir = dataDir;
        return o;
    }

    std::filesystem::path folder_;
    GameRuntime runtime_;
    bool ok_ = false;
};

void runFrames(benchmark::State& state, float playerHeight)
{
    DeepShaft shaft(playerHeight);
    if (!shaft.ok())
    {
        state.SkipWithError("the built-in scene did not load");
        return;
    }
    for (auto _ : state)
        shaft.runtime().frame(kFrameSeconds);
    state.counters["liveRoutines"] = static_cast<double>(shaft.runtime().scene().routines().liveCount());
}

// The whole frame at the start floor: no level row acts.
void BM_FrameAtStartFloor(benchmark::State& state)
{
    runFrames(state, 20.05f);
}

// The whole frame below the deepest level: thirteen rows act in each frame.
void BM_FrameBelowDeepestLevel(benchmark::State& state)
{
    runFrames(state, -13100.0f);
}

double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Median microseconds of a frame over rounds of kRoundFrames frames at a height.
constexpr int kRounds = 31;
constexpr int kRoundFrames = 200;

double medianFrameMicroseconds(float playerHeight)
{
    DeepShaft shaft(playerHeight);
    if (!shaft.ok())
        return -1.0;
    std::vector<double> rounds;
    for (int round = 0; round < kRounds; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kRoundFrames; ++frame)
            shaft.runtime().frame(kFrameSeconds);
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        rounds.push_back(spent.count() / kRoundFrames);
    }
    return median(rounds);
}

// The deep frame over the start frame, measured in one process: each iteration times both, one after
// the other (one runtime at a time, as the game's behaviours keep one current instance each).
void BM_DeepFrameOverStartFrame(benchmark::State& state)
{
    std::vector<double> start, deep, ratio;
    for (auto _ : state)
    {
        start.push_back(medianFrameMicroseconds(20.05f));
        deep.push_back(medianFrameMicroseconds(-13100.0f));
        if (start.back() <= 0.0 || deep.back() <= 0.0)
        {
            state.SkipWithError("the built-in scene did not load");
            return;
        }
        ratio.push_back(deep.back() / start.back());
    }
    state.counters["startFrameUs"] = median(start);
    state.counters["deepFrameUs"] = median(deep);
    state.counters["deepOverStart"] = median(ratio);
}
} // namespace

BENCHMARK(BM_FrameAtStartFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBelowDeepestLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeepFrameOverStartFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace deepshaft
