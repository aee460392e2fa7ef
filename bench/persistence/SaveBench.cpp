// One save of game.data as the game makes it at a death: the 370-byte record written to a temporary
// file, flushed to the disk and renamed over the last one. The rules save several times in a row at a
// death and every one of them is kept, so each must stay cheap; the figure is the median of five runs.
#include "persistence/SaveSystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace deepshaft
{
namespace
{
void BM_SaveGameData(benchmark::State& state)
{
    char name[] = "/tmp/deepshaft-save-bench-XXXXXX";
    if (mkdtemp(name) == nullptr)
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const DataFolder folder(name);
    EngineLog log;
    PlayerData record;
    record.recordScore = -3.25f;
    record.gamesPlayed = true;
    for (auto _ : state)
    {
        record.recordScore -= 0.01f; // a new record each time, as a deeper run writes
        SaveSystem::SavePlayer(record, folder, log);
    }
    if (!SaveSystem::LoadPlayer(folder, log))
        state.SkipWithError("the saves left no record");
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
}
} // namespace

BENCHMARK(BM_SaveGameData)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
} // namespace deepshaft
