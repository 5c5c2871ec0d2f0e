// Start-up. To the first frame: tarvo started on a level offscreen in a fresh data folder, drawing its first frame
// at 1280×720 (the loading screen: the menu and the race come frames later) and saving it as a PNG, then exit.
// To the first main-menu frame and the first race frame: tarvo in a 1280×720 window (SDL's offscreen driver),
// from the fork until it reports that frame presented (the first drawn with the main menu open; the first drawn
// with the level and the player's car in it, behind the menu), on a first launch and on a later one; it is
// stopped after that, untimed.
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

/// Runs tarvo in a 1280×720 window (SDL's offscreen driver) with its output on a pipe until a line starts with
/// `line`, and stops it; the seconds from the fork to that line, or a negative number when it ended first.
double SecondsUntilLine(const std::filesystem::path& data, const char* level, const std::string& line) {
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
        if (level != nullptr) {
            execl(TARVO_EXECUTABLE, TARVO_EXECUTABLE, "--data-dir", data.c_str(), "--level", level,
                  static_cast<char*>(nullptr));
        } else {
            execl(TARVO_EXECUTABLE, TARVO_EXECUTABLE, "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        }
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

/// Times tarvo (on `level`, or as a player starts it) from the fork to the line tarvo prints once that frame is
/// on screen. A first launch starts from a fresh data folder every run; a later launch from the folder a first,
/// untimed launch left (its save and kept icons).
void StartTo(benchmark::State& state, const char* level, const std::string& line, bool firstLaunch) {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "tarvo-startup-window-bench";
    std::filesystem::remove_all(scratch);
    if (!firstLaunch) SecondsUntilLine(scratch, level, "Race on screen after");
    for (auto _ : state) {
        if (firstLaunch) {
            std::filesystem::remove_all(scratch);
            std::filesystem::create_directories(scratch);
        }
        const double seconds = SecondsUntilLine(scratch, level, line);
        if (seconds < 0.0) {
            state.SkipWithError(("tarvo ended before printing '" + line + "'").c_str());
            break;
        }
        state.SetIterationTime(seconds);  // the stop and the final save after it are not start-up
    }
    std::filesystem::remove_all(scratch);
}

void BM_StartToMainMenuFrame(benchmark::State& state) {
    StartTo(state, nullptr, "Main menu on screen after", state.range(0) != 0);
}
BENCHMARK(BM_StartToMainMenuFrame)->ArgName("firstLaunch")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true)->UseManualTime();

void BM_StartToRaceFrame(benchmark::State& state) {
    StartTo(state, "Level_S01", "Race on screen after", state.range(0) != 0);
}
BENCHMARK(BM_StartToRaceFrame)->ArgName("firstLaunch")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true)->UseManualTime();

}  // namespace
