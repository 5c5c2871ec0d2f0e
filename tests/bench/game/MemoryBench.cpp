// What the shipped game holds in a headless race apart from code and libraries: the heap in use (glibc's count of
// the bytes handed out, mmap'd blocks included) after the content check, at its highest over one autoplayed
// race, and the process's peak resident set. One iteration: the game boots once per process.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Core/AutoplaySession.h"
#include "Core/GameBoot.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/platform/Storage.h"
#include "ProcessMemory.h"

namespace {

using Tarvo::Bench::HeapMegabytes;

void BM_HeadlessRaceMemory(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tarvo-memory-bench";
    std::filesystem::remove_all(data);
    engine::Storage::SetDataFolder(data);
    for (auto _ : state) {
        const double start = HeapMegabytes();
        Tarvo::GameBoot::Content content;
        if (!Tarvo::GameBoot::LoadContent(content).ok()) {
            state.SkipWithError("the shipped content does not load");
            break;
        }
        Tarvo::GameBoot::RegisterScenes(content);
        const double booted = HeapMegabytes();
        Tarvo::AutoplaySession session([](engine::Scene& scene) { engine::SceneLoader::Of(scene).Load("Boot"); },
                                       300.0);
        Tarvo::Bench::MemoryPeaks peaks;
        peaks.Sample();
        using Happening = Tarvo::AutoplaySession::Happening;
        for (int frame = 0;; ++frame) {
            const Happening happening = session.Frame().happening;
            if (frame % 30 == 0) peaks.Sample();
            if (happening == Happening::Won || happening == Happening::Lost) break;
            if (happening == Happening::NoStart || happening == Happening::Timeout) {
                state.SkipWithError("the race did not finish");
                break;
            }
        }
        state.counters["content_MB"] = booted - start;
        peaks.Report(state, start);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessRaceMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
