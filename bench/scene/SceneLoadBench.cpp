// What loading scene data costs as it grows.
// - Deeper: one chain of objects, each the only child of the one above, with 4 KiB names, at 16 to 256
//   levels (the deepest the loader takes). The bytes read per second stay flat when object paths are
//   resolved name by name; storing every object's whole path made the cost of each level grow with its depth.
// - Longer: 10k to 1M root objects in one list. `nsPerRoot` stays flat when the load is linear (the JSON
//   library's callback parser, once used to bound the nesting, looked back over the list after every object);
//   BM_SceneLoadLinearity times 10k and 1M roots in turn and reports the cost per root of the one over the other,
//   on the clock and in the loading thread's CPU time.
// - Larger: the peak memory of reading and loading a 64 MiB scene file in a fresh process, over the file's size,
//   for plain roots (the worst case per byte) and for scenery (objects with meshes, colliders and children).
// Run: build/release/bench/deepshaft_bench --benchmark_filter=SceneLoad
#include "platform/core/ComponentSchema.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/PlatformComponents.h"
#include "platform/scene/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// One root object as plain as scene data allows, about 12 bytes each.
std::string plainRoot(std::size_t index)
{
    return R"({"name":"O)" + std::to_string(index) + R"("})";
}

// One piece of scenery as the level generator writes them: a mesh with its material and a collider,
// and a child with a mesh of its own, about 470 bytes.
std::string sceneryRoot(std::size_t index)
{
    // Each on its own spot of a grid 20 units apart, as scenery stands: colliders in one place would all touch.
    const std::string n = std::to_string(index);
    const std::string x = std::to_string((index % 1000) * 20);
    const std::string z = std::to_string((index / 1000) * 20);
    return R"({"name": "Rock)" + n + R"(", "tag": "Untagged", "layer": "Default", "position": [)" + x + ", -625.0, " +
           z +
           R"(], "rotation": [0, 90, 0],)"
           R"( "scale": [0.1, 12.5, 6.8], "components": [{"type": "MeshRenderer", "mesh": "box", "materials":)"
           R"( [{"name": "Rock)" +
           n +
           R"(", "color": [0.475, 0.365, 0.6125, 1]}]}, {"type": "Collider", "shape": "box"}],)"
           R"( "children": [{"name": "Moss", "position": [0.0, 0.5, 0.0], "scale": [1.2, 0.1, 1.2],)"
           R"( "components": [{"type": "MeshRenderer", "mesh": "sphere", "materials": [{"name": "Moss",)"
           R"( "color": [0.2, 0.5, 0.25, 1]}]}]}]})";
}

using RootMaker = std::string (*)(std::size_t);

std::string manyRoots(std::size_t count, RootMaker root)
{
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < count; ++i)
        text += (i == 0 ? "" : ",") + root(i);
    return text + "]}";
}

double threadCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds to load `text` into a fresh scene, on the clock and of this thread's CPU (which a shared machine's
// other work does not stretch); the scene is made and torn down outside the time.
struct LoadTime
{
    double wall = 0.0;
    double cpu = 0.0;
};
LoadTime timeToLoad(const ComponentRegistry& registry, const std::string& text, benchmark::State& state)
{
    auto target = std::make_unique<LoadTarget>(registry);
    const double cpuStart = threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const Result<void> loaded = target->loader.loadText(target->scene, text, "roots.json");
    const LoadTime taken{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                         threadCpuSeconds() - cpuStart};
    if (!loaded)
        state.SkipWithError(loaded.error().c_str());
    return taken;
}

double secondsToLoad(const ComponentRegistry& registry, const std::string& text, benchmark::State& state)
{
    return timeToLoad(registry, text, state).wall;
}

void BM_SceneLoadOfManyRoots(benchmark::State& state)
{
    const auto roots = static_cast<std::size_t>(state.range(0));
    const std::string text = manyRoots(roots, plainRoot);
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    double seconds = 0.0;
    for (auto _ : state)
    {
        const double taken = secondsToLoad(registry, text, state);
        state.SetIterationTime(taken);
        seconds += taken;
    }
    state.counters["nsPerRoot"] = seconds * 1e9 / static_cast<double>(state.iterations() * roots);
    state.counters["fileMB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_SceneLoadOfManyRoots)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SceneLoadLinearity(benchmark::State& state)
{
    const std::string small = manyRoots(10'000, plainRoot);
    const std::string large = manyRoots(1'000'000, plainRoot);
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    std::vector<double> ratios;
    std::vector<double> cpuRatios;
    const auto median = [](std::vector<double>& values)
    {
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    };
    for (auto _ : state)
    {
        // The small load's time is the median of nine, since one takes only milliseconds.
        std::vector<double> smallTimes;
        std::vector<double> smallCpu;
        for (int i = 0; i < 9; ++i)
        {
            const LoadTime t = timeToLoad(registry, small, state);
            smallTimes.push_back(t.wall);
            smallCpu.push_back(t.cpu);
        }
        const LoadTime largeTime = timeToLoad(registry, large, state);
        ratios.push_back((largeTime.wall / 1e6) / (median(smallTimes) / 1e4));
        cpuRatios.push_back((largeTime.cpu / 1e6) / (median(smallCpu) / 1e4));
        state.SetIterationTime(largeTime.wall);
    }
    state.counters["perRoot1MOver10k"] = median(ratios);
    state.counters["cpuPerRoot1MOver10k"] = median(cpuRatios);
}
BENCHMARK(BM_SceneLoadLinearity)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Writes a scene of at least `bytes` made of `root`s, a piece at a time so this process stays small.
std::size_t writeSceneOf(const std::filesystem::path& path, std::size_t bytes, RootMaker root)
{
    std::ofstream out(path, std::ios::binary);
    std::size_t written = 0;
    out << R"({"objects": [)";
    for (std::size_t i = 0; written < bytes; ++i)
    {
        const std::string piece = (i == 0 ? "" : ",") + root(i);
        out << piece;
        written += piece.size();
    }
    out << "]}";
    return static_cast<std::size_t>(out.tellp());
}

// A figure of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
long statusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(field.size()));
    return -1;
}

// The peak resident memory that reading and loading the file adds, in a child process so that nothing
// this process did before counts; negative when the load failed.
long peakKbToLoad(const ComponentRegistry& registry, const std::string& path)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(ends[0]);
        // A forked child starts with its parent's resident pages and peak, free heap included, which a load
        // reusing that heap would never raise: the free heap goes back to the system and the peak starts
        // again from here, so only this load's pages count.
        ::malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKb("VmRSS:");
        long added = -1;
        {
            auto target = std::make_unique<LoadTarget>(registry);
            Result<std::string> text = SceneLoader::readSceneFile(path);
            if (text && target->loader.loadText(target->scene, text.value(), path))
            {
                const long peak = statusKb("VmHWM:");
                added = before >= 0 && peak >= 0 ? peak - before : -1;
            }
            // The scene is not torn down: the process ends here.
            if (::write(ends[1], &added, sizeof added) != sizeof added)
                ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    long added = -1;
    if (::read(ends[0], &added, sizeof added) != sizeof added)
        added = -1;
    ::close(ends[0]);
    ::waitpid(child, nullptr, 0);
    return added;
}

void BM_SceneLoadPeakMemoryOf64MiB(benchmark::State& state)
{
    const RootMaker root = state.range(0) == 0 ? plainRoot : sceneryRoot;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("deepshaft-bench-scene-" + std::to_string(::getpid()) + ".json");
    // Just under the limit, with room for the closing brackets.
    const std::size_t fileBytes = writeSceneOf(path, kMaxSceneFileBytes - 4096, root);
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    long peakKb = 0;
    for (auto _ : state)
    {
        peakKb = peakKbToLoad(registry, path.string());
        if (peakKb < 0)
            state.SkipWithError("the 64 MiB scene did not load");
    }
    std::filesystem::remove(path);
    state.counters["fileMiB"] = static_cast<double>(fileBytes) / (1 << 20);
    state.counters["peakMiB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["peakOverFile"] = static_cast<double>(peakKb) * 1024.0 / static_cast<double>(fileBytes);
}
BENCHMARK(BM_SceneLoadPeakMemoryOf64MiB)
    ->ArgName("scenery")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
} // namespace
} // namespace deepshaft
