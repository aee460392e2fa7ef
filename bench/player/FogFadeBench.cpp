// What a frame costs deep in the shaft, where every level row starts a fog fade in each frame and about
// five seconds' worth of fades run at once, against the same frame at the start floor. Both run the
// built-in scene "Game" in the menu, where the player stands still but the level stage still runs.
#include "app/GameRuntime.h"
#include "player/PlayerController.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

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

// The whole frame below the deepest level: thirteen rows act in each frame, thousands of fades run.
void BM_FrameBelowDeepestLevel(benchmark::State& state)
{
    runFrames(state, -13100.0f);
}
} // namespace

BENCHMARK(BM_FrameAtStartFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBelowDeepestLevel)->Unit(benchmark::kMicrosecond);
} // namespace deepshaft
