// Frame rate of the game itself under software GL: the built-in scene at 1280 x 720 in an offscreen
// window (SDL_VIDEODRIVER=offscreen unless set otherwise), each frame a whole game frame as the
// windowed game runs it: the scene's frame, the render frame built from it, and the drawing. Measured
// in the main menu and during play; prints frames per second and the draw calls per frame, the median
// of five runs being the figure.
#include "app/GameRuntime.h"
#include "app/ScriptRunner.h"
#include "platform/runtime/SceneFrameBuilder.h"
#include "OffscreenGl.h"
#include "platform/render/SceneRenderState.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace
{
using namespace deepshaft;

constexpr float kFrameSeconds = 1.0f / 60.0f;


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

void gameFrames(benchmark::State& state, const char* setupScript, Look look = Look::Scene)
{
    bench::OffscreenGl& c = bench::offscreenGl("game frame bench", WindowSettings{}.msaaSamples); // the game's window: multisampled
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

    // 2. Whole frames: the game's frame, the render frame, the drawing, finished on the GPU.
    SceneFrameBuilder builder;
    RenderFrame frame;
    for (auto _ : state)
    {
        runtime.frame(kFrameSeconds);
        builder.build(runtime.scene(), size.x, size.y, frame);
        c.renderer->render(frame);
        glFinish(); // count the rasterising, not just the command submission
        c.window->swap();
    }
    const RenderStats& stats = c.renderer->lastStats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["meshes"] = static_cast<double>(frame.meshes.size());
    state.counters["culled"] = stats.meshesCulled;
    state.counters["uiQuads"] = stats.uiQuads;
    state.SetLabel(std::to_string(size.x) + "x" + std::to_string(size.y));
}

void BM_GameFrameMainMenu(benchmark::State& state)
{
    gameFrames(state, "");
}
void BM_GameFramePlay(benchmark::State& state)
{
    gameFrames(state, kIntoPlay);
}
// The same play drawn with the plain light: the difference is what the finished look costs.
void BM_GameFramePlayPlainLook(benchmark::State& state)
{
    gameFrames(state, kIntoPlay, Look::Plain);
}
// The character menu: twelve portraits, each its own little 3D view inside the interface.
void BM_GameFrameCharacterMenu(benchmark::State& state)
{
    gameFrames(state, "tap CharactersButton\nwait 0.5\n");
}
} // namespace

BENCHMARK(BM_GameFrameMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GameFramePlay)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GameFramePlayPlainLook)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GameFrameCharacterMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
