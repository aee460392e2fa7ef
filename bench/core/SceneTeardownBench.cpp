// What tearing a scene down costs as it grows: N objects of one name and tag, as N roots cleared by a
// scene load and as N children of one root destroyed with it. Linear teardown shows as a flat time per
// object across the sizes.
// Run: build/release/bench/deepshaft_bench --benchmark_filter=SceneTeardown
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <benchmark/benchmark.h>

namespace deepshaft
{
namespace
{
void BM_SceneTeardownOfRootsBySceneLoad(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        EngineLog log;
        Scene scene(log);
        scene.setSceneSource([](Scene&, const std::string&) { return true; });
        for (int i = 0; i < count; ++i)
            scene.createObject("Platform").setTag("Ground");
        state.ResumeTiming();
        scene.loadSceneNow("Empty");
        benchmark::DoNotOptimize(scene.find("Platform"));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SceneTeardownOfRootsBySceneLoad)->RangeMultiplier(4)->Range(5000, 320000)->Unit(benchmark::kMillisecond);

void BM_SceneTeardownOfChildrenWithTheirRoot(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        EngineLog log;
        Scene scene(log);
        SceneObject root = scene.createObject("Shaft");
        for (int i = 0; i < count; ++i)
            scene.createObject("Platform", root);
        state.ResumeTiming();
        scene.destroy(root);
        scene.endFrame();
        benchmark::DoNotOptimize(scene.find("Platform"));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SceneTeardownOfChildrenWithTheirRoot)
    ->RangeMultiplier(4)
    ->Range(5000, 320000)
    ->Unit(benchmark::kMillisecond);
} // namespace
} // namespace deepshaft
