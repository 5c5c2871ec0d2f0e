// Start-up, in a fresh data folder each run. To the first frame: tarvo started on a level offscreen, drawing its
// first frame at 1280×720 (the loading screen: the menu and the race come frames later) and saving it as a PNG,
// then exit. To the main menu: tarvo in a 1280×720
// window (SDL's offscreen driver), from the fork until it reports that its main menu opened, the level list's
// next level then loading behind it; it is stopped after that, untimed.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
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
            state.SkipWithError("tarvo did not save its first frame");
            break;
        }
    }
    std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true)->UseRealTime();

/// Runs tarvo with its output on a pipe until a line starts with `line` and stops it; the seconds from the fork to
/// that line, or a negative number when it ended first.
double SecondsUntilLine(const std::filesystem::path& data, const std::string& line) {
    const auto start = std::chrono::steady_clock::now();
    int out[2];
    if (pipe(out) != 0) return -1.0;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        execl(TARVO_EXECUTABLE, TARVO_EXECUTABLE, "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char buffer[512];
    bool seen = false;
    while (!seen && lines != nullptr && std::fgets(buffer, sizeof buffer, lines) != nullptr) {
        seen = std::string(buffer).rfind(line, 0) == 0;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kill(pid, SIGTERM);
    if (lines != nullptr) std::fclose(lines);
    waitpid(pid, nullptr, 0);
    return seen ? seconds : -1.0;
}

void BM_StartToMainMenu(benchmark::State& state) {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "tarvo-startup-menu-bench";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        state.ResumeTiming();
        const double seconds = SecondsUntilLine(scratch, "Main menu after");
        if (seconds < 0.0) {
            state.SkipWithError("tarvo ended before its main menu opened");
            break;
        }
        state.SetIterationTime(seconds);  // the stop and the final save after it are not start-up
    }
    std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true)->UseManualTime();

}  // namespace
