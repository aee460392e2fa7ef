// What loading scene data costs as it nests deeper: one chain of objects, each the only child of the
// one above, with 4 KiB names, at 16 to 256 levels (the deepest the loader takes). The bytes read per
// second stay flat when object paths are resolved name by name; storing every object's whole path made
// the cost of each level grow with its depth.
// Run: build/release/bench/deepshaft_bench --benchmark_filter=SceneLoad
#include "platform/core/ComponentSchema.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/PlatformComponents.h"
#include "platform/scene/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace deepshaft
{
namespace
{
std::string deepChain(std::size_t levels, std::size_t nameBytes)
{
    const std::string name(nameBytes, 'n');
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < levels; ++i)
        text += R"({"name": ")" + name + R"(", "children": [)";
    for (std::size_t i = 0; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

// A scene ready for a load, made and torn down outside the timed part.
struct LoadTarget
{
    explicit LoadTarget(const ComponentRegistry& registry) : loader(registry) {}
    EngineLog log;
    Scene scene{log};
    Engine engine{scene}; // gives the scene its platform systems
    SceneLoader loader;
};

void BM_SceneLoadOfADeepChain(benchmark::State& state)
{
    const auto levels = static_cast<std::size_t>(state.range(0));
    const std::string text = deepChain(levels, 4096);
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto target = std::make_unique<LoadTarget>(registry);
        state.ResumeTiming();
        const Result<void> loaded = target->loader.loadText(target->scene, text, "deep.json");
        state.PauseTiming();
        if (!loaded)
            state.SkipWithError(loaded.error().c_str());
        target.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SceneLoadOfADeepChain)->RangeMultiplier(4)->Range(16, 256)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace deepshaft
