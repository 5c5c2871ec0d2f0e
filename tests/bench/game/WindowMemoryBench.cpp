// What the game holds in a race in its window (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise), at
// the window sizes of a laptop, a 16:9 phone and a 20:9 phone: the peak resident set, the peak heap (ours and the
// GL driver's), and the game's own memory by kind. The autopilot races from the menu's PLAY on a fresh save for
// TARVO_MEMORY_SECONDS of game time (60 by default), every frame drawn and presented with the sound on; the
// resident peak is started again for each size, but a size measured alone in its process
// (--benchmark_filter=.../1920/1080) also leaves out what an earlier size left behind.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "Core/AutoplaySession.h"
#include "Core/GameBoot.h"
#include "ProcessMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace {

double RaceSeconds() {
    const char* text = std::getenv("TARVO_MEMORY_SECONDS");
    const double seconds = text != nullptr ? std::atof(text) : 0.0;
    return seconds > 0.0 ? seconds : 60.0;
}

void BM_WindowedRaceMemory(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::Log::SetEcho(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tarvo-window-memory-bench";
    const auto frames = static_cast<long>(RaceSeconds() * 60.0);
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        engine::Storage::SetDataFolder(data);
        Tarvo::Bench::ResetPeakRss();
        const double start = Tarvo::Bench::HeapMegabytes();
        engine::Window window;
        if (!window.Open({.width = static_cast<int>(state.range(0)), .height = static_cast<int>(state.range(1)),
                          .resizable = false, .vsync = false})) {
            state.SkipWithError("no window opens");
            break;
        }
        Tarvo::GameBoot::Content content;
        if (!Tarvo::GameBoot::LoadContent(content).ok()) {
            state.SkipWithError("the shipped content does not load");
            break;
        }
        Tarvo::GameBoot::RegisterScenes(content);
        Tarvo::Bench::MemoryPeaks peaks;
        {
            Tarvo::AutoplaySession session(
                [&window](engine::Scene& scene) {
                    scene.AddSystem<engine::Renderer>(scene, engine::RendererDef{.window = &window});
                    engine::SceneLoader::Of(scene).Load("Boot");
                },
                600.0, true);
            using Happening = Tarvo::AutoplaySession::Happening;
            long raced = -1;  // frames since the first start
            for (long frame = 0; raced < frames; ++frame) {
                const Happening happening = session.Frame().happening;
                window.SwapBuffers();
                if (happening == Happening::Started && raced < 0) raced = 0;
                if (raced >= 0) ++raced;
                if (frame % 30 == 0) peaks.Sample();
                if (happening == Happening::NoStart || happening == Happening::Timeout) {
                    state.SkipWithError("no race ran");
                    break;
                }
            }
            peaks.Report(state, start);
        }
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_WindowedRaceMemory)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2400, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
