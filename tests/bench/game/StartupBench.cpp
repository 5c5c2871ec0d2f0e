// Process start to the first race frame: tarvo started on a level offscreen, drawing the race camera at the start
// line at 1280×720 and saving it (a 1280×720 PNG, then exit), in a fresh data folder each run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_StartToFirstRaceFrame(benchmark::State& state) {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "tarvo-startup-bench";
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen '") + TARVO_EXECUTABLE +
                                "' --level Level_S01 --screenshot '" + (scratch / "frame.png").string() +
                                "' --at 0 --data-dir '" + (scratch / "data").string() + "' > /dev/null 2>&1";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("tarvo did not save the first race frame");
            break;
        }
    }
    std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_StartToFirstRaceFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
