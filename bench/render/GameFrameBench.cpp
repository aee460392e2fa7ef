// Frame rate of the game itself under software GL: the built-in scene in an offscreen window
// (SDL_VIDEODRIVER=offscreen unless set otherwise) at 1280 x 720 and 1920 x 1080, each frame a whole
// game frame as the windowed game runs it: the scene's frame, the render frame built from it, and the
// drawing, with at most two frames in flight. Measured in the main menu and during play, each at the
// quality the game picks itself at Auto (its governor run from Medium, the first start's level, over a few
// seconds of warm-up first) and at each level held (Low, Medium, High); prints frames per second, the level
// (0 low, 1 medium, 2 high), the render scale and the draw calls per frame, the median of five runs being the
// figure. Pin it (taskset -c 0,1, LP_NUM_THREADS=2) for two cores.
#include "platform/render/RenderQuality.h"
#include "platform/render/SceneRenderState.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/runtime/SceneFrameBuilder.h"
#include "platform/sdl/SdlWindow.h"

#include "OffscreenGl.h"
#include "app/GameRuntime.h"
#include "app/ScriptRunner.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace
{
using namespace deepshaft;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 144.0; // the budget the game picks its quality for
constexpr double kWarmUpSeconds = 10.0;             // wall time the governor gets at most before the figure
constexpr double kSettledSeconds = 3.5;             // wall time without a change that ends the warm-up

// A fresh data folder for each run, so every run starts from the same first launch.
struct DataFolderForRun
{
    DataFolderForRun()
    {
        char name[] = "/tmp/deepshaft-bench-XXXXXX";
        if (mkdtemp(name) != nullptr)
            path = name;
    }
    ~DataFolderForRun()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// Into a run: onto the first platform, where the character stands with the controls on screen.
const char* const kIntoPlay = "tap PlayButton\n"
                              "stick 0 0.05\n"
                              "frames 2\n"
                              "stick 0 0\n"
                              "teleport 0 -9 4\n"
                              "wait 1\n";

// The scene's finished look (hemisphere ambient, rim light, surface patterns, shadows), or the plain light.
enum class Look
{
    Scene,
    Plain
};

enum class Quality
{
    Auto, // as the game picks it from the frame time
    Low,
    Medium,
    High
};

void gameFrames(benchmark::State& state, const char* setupScript, int width, int height, Quality quality,
                Look look = Look::Scene)
{
    // The game's window: no samples of its own, the renderer multisamples the 3D pass.
    bench::OffscreenGl& c = bench::offscreenGl("game frame bench", 0, width, height);
    if (c.renderer == nullptr)
    {
        state.SkipWithError(c.error.c_str());
        return;
    }
    c.window->makeCurrent();
    const glm::ivec2 size = c.window->drawableSize();

    // 1. The built-in scene in its first state, then taken to where the figure is measured.
    DataFolderForRun data;
    RuntimeOptions options;
    options.dataDir = data.path;
    options.screenSize = glm::vec2(size);
    GameRuntime runtime(options);
    if (!runtime.start())
    {
        state.SkipWithError("the built-in scene did not load");
        return;
    }
    std::ostringstream out, err;
    ScriptRunner runner(runtime, kFrameSeconds, out, err);
    std::istringstream script(setupScript);
    std::string line;
    for (int n = 1; std::getline(script, line); ++n)
        if (!runner.run(line, n))
        {
            state.SkipWithError(err.str().c_str());
            return;
        }

    if (look == Look::Plain)
    {
        SceneRenderState& render = runtime.scene().system<SceneRenderState>();
        render.hemisphere = false;
        render.rimLight = 0.0f;
        render.surfaceDetail = false;
        render.shadows = false;
    }

    // 2. The quality: a level held, or the one the governor settles on over the warm-up.
    SceneFrameBuilder builder;
    RenderFrame frame;
    auto wholeFrame = [&]
    {
        runtime.frame(kFrameSeconds);
        builder.build(runtime.scene(), size.x, size.y, frame);
        c.renderer->render(frame);
        c.window->swap();
    };
    const QualityLevel held = quality == Quality::Low    ? QualityLevel::Low
                              : quality == Quality::High ? QualityLevel::High
                                                         : QualityLevel::Medium;
    c.renderer->setQuality(qualityOf(held));
    if (quality == Quality::Auto)
    {
        RenderQualityGovernor governor(kFrameBudgetSeconds, stepOf(held));
        const auto start = std::chrono::steady_clock::now();
        auto last = start, changed = start;
        while (std::chrono::duration<double>(last - start).count() < kWarmUpSeconds &&
               std::chrono::duration<double>(last - changed).count() < kSettledSeconds)
        {
            wholeFrame();
            const auto now = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(now - last).count();
            if (governor.addFrame(seconds, seconds))
            {
                c.renderer->setQuality(governor.current().quality());
                changed = now;
            }
            last = now;
        }
    }

    // 3. Whole frames; the fences keep the drawing at most two frames behind, so the rate is the drawing's.
    for (auto _ : state)
        wholeFrame();
    glFinish();
    const RenderStats& stats = c.renderer->lastStats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["level"] = static_cast<double>(c.renderer->quality().level);
    state.counters["renderScale"] = c.renderer->quality().renderScale;
    state.counters["msaa"] = c.renderer->quality().msaaSamples;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["meshes"] = static_cast<double>(frame.meshes.size());
    state.counters["culled"] = stats.meshesCulled;
    state.counters["uiQuads"] = stats.uiQuads;
    state.SetLabel(std::to_string(size.x) + "x" + std::to_string(size.y));
}

// Arguments: width, height, quality (0 auto, 1 low, 2 medium, 3 high).
void BM_GameFrameMainMenu(benchmark::State& state)
{
    gameFrames(state, "", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               static_cast<Quality>(state.range(2)));
}
void BM_GameFramePlay(benchmark::State& state)
{
    gameFrames(state, kIntoPlay, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               static_cast<Quality>(state.range(2)));
}
// The same play drawn with the plain light at 1280 x 720, High: the difference is what the finished look
// costs.
void BM_GameFramePlayPlainLook(benchmark::State& state)
{
    gameFrames(state, kIntoPlay, 1280, 720, Quality::High, Look::Plain);
}
// The character menu at 1280 x 720, High: twelve portraits, each its own little 3D view inside the interface.
void BM_GameFrameCharacterMenu(benchmark::State& state)
{
    gameFrames(state, "tap CharactersButton\nwait 0.5\n", 1280, 720, Quality::High);
}

void sizesAndQualities(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"w", "h", "quality"});
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}})
        for (int q : {0, 1, 2, 3})
            b->Args({w, h, q});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
}
} // namespace

BENCHMARK(BM_GameFrameMainMenu)->Apply(sizesAndQualities);
BENCHMARK(BM_GameFramePlay)->Apply(sizesAndQualities);
BENCHMARK(BM_GameFramePlayPlainLook)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GameFrameCharacterMenu)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
