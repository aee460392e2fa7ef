// Frame rate of the GL renderer under software GL: a 1280 x 720 frame of about 300 meshes plus
// the HUD, drawn into an offscreen window (SDL_VIDEODRIVER=offscreen unless set otherwise).
// Prints frames per second and the draw calls per frame; the median of five runs is the figure.
#include "platform/render/gl/GlRenderer.h"
#include "platform/sdl/DemoFrames.h"
#include "platform/sdl/SdlWindow.h"

#include "OffscreenGl.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
using namespace deepshaft;

void drawFrames(benchmark::State& state, int meshCount, int msaaSamples)
{
    bench::OffscreenGl& c = bench::offscreenGl("render bench", msaaSamples);
    if (c.renderer == nullptr)
    {
        state.SkipWithError(c.error.c_str());
        return;
    }
    c.window->makeCurrent();
    const glm::ivec2 size = c.window->drawableSize();
    const RenderFrame frame = makeBenchFrame(size.x, size.y, meshCount);
    for (auto _ : state)
    {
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

void BM_RenderFrame300Meshes(benchmark::State& state)
{
    drawFrames(state, 300, 0);
}
void BM_RenderFrame300MeshesMsaa4(benchmark::State& state)
{
    drawFrames(state, 300, 4);
}
void BM_RenderFrame2000Meshes(benchmark::State& state)
{
    drawFrames(state, 2000, 0);
}
} // namespace

BENCHMARK(BM_RenderFrame300Meshes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrame300MeshesMsaa4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrame2000Meshes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
