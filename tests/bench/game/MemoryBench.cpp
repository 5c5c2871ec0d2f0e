// What the shipped game holds in a headless race apart from code and libraries: the heap in use (glibc's count of
// the bytes handed out, mmap'd blocks included) after the content check, at its highest over one autoplayed
// race, and the process's peak resident set. One iteration: the game boots once per process.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Core/AutoplaySession.h"
#include "Core/GameBoot.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/platform/Storage.h"

namespace {

double HeapMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

/// VmHWM of /proc/self/status.
double PeakRssMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0.0;
}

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
        double peak = booted;
        using Happening = Tarvo::AutoplaySession::Happening;
        for (int frame = 0;; ++frame) {
            const Happening happening = session.Frame().happening;
            if (frame % 30 == 0) peak = std::max(peak, HeapMegabytes());
            if (happening == Happening::Won || happening == Happening::Lost) break;
            if (happening == Happening::NoStart || happening == Happening::Timeout) {
                state.SkipWithError("the race did not finish");
                break;
            }
        }
        state.counters["content_MB"] = booted - start;
        state.counters["heap_peak_MB"] = std::max(peak, HeapMegabytes()) - start;
        state.counters["rss_peak_MB"] = PeakRssMegabytes();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessRaceMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
