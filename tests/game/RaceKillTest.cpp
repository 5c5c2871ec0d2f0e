// The game racing headless on a data folder is killed at random moments: every save it leaves must load, its
// counters never go back, and a kill costs at most the one race whose end was not saved yet.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Core/SavedDatas.h"
#include "TempDataFolder.h"
#include "engine/platform/Storage.h"

namespace {

using Tarvo::SavedDatas;

/// What one killed run of the game did and left.
struct Trial {
    int wins = 0;         // races reported won before the kill
    bool exited = false;  // the game ended by itself before the kill came
};

int WinsIn(const std::string& printed) {
    int wins = 0;
    for (std::size_t at = printed.find("race "); at != std::string::npos; at = printed.find("race ", at + 1)) {
        const std::size_t end = printed.find('\n', at);
        if (end != std::string::npos && printed.substr(at, end - at).find("  win  ") != std::string::npos) ++wins;
    }
    return wins;
}

/// Runs `tarvo --headless --autoplay 1000 --data-dir folder` and kills it (SIGKILL) after `delay`, or as soon as
/// it has reported `enoughWins` won races, counting the race lines it printed before.
Trial RunAndKill(const std::filesystem::path& folder, std::chrono::milliseconds delay, int enoughWins = 1 << 30) {
    const std::string dataDir = folder.string();
    const char* argv[] = {TARVO_EXECUTABLE, "--headless",    "--autoplay", "1000",
                          "--data-dir",     dataDir.c_str(), nullptr};
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::execv(argv[0], const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ::close(out[1]);
    Trial trial;
    std::string printed;
    char buffer[4096];
    // Reads what the game prints until the moment of the kill, or until it stops by itself.
    const auto deadline = std::chrono::steady_clock::now() + delay;
    for (auto now = std::chrono::steady_clock::now(); now < deadline;
         now = std::chrono::steady_clock::now()) {
        pollfd ready{out[0], POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        if (::poll(&ready, 1, static_cast<int>(left) + 1) <= 0) continue;
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            trial.exited = true;
            break;
        }
        printed.append(buffer, static_cast<std::size_t>(n));
        if (WinsIn(printed) >= enoughWins) break;
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Lines still in the pipe were printed before the kill.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    trial.wins = WinsIn(printed);
    return trial;
}

/// The record of a save file, or the problem with it. A missing file gives none and no problem.
std::optional<SavedDatas> LoadLeft(const std::filesystem::path& file, std::string& problem) {
    const auto bytes = engine::Storage::ReadFile(file);
    if (!bytes) return std::nullopt;
    SavedDatas::ParseResult parsed = SavedDatas::FromFileBytes(*bytes);
    if (!parsed.record) {
        problem = file.filename().string() + " does not load: " + parsed.error;
    } else if (!parsed.defaulted.empty()) {
        problem = file.filename().string() + ": " + parsed.defaulted.front();
    }
    return std::move(parsed.record);
}

/// One data folder raced and killed `trials` times in a row; the problems found, one line each.
struct Chain {
    std::vector<std::string> problems;
    int wins = 0;  // races reported won
    int lost = 0;  // races reported won whose end the kill took before it was saved
    int killed = 0;

    /// `window`: kills fall anywhere from the launch to its end.
    void Run(const std::filesystem::path& folder, int trials, std::uint32_t seed, std::chrono::milliseconds window) {
        std::mt19937 random(seed);
        // From the launch through a few races: the content load, the first deferred save, race ends and the
        // deferred saves that follow them are all hit.
        std::uniform_int_distribution<long> delayMs(0, static_cast<long>(window.count()));
        SavedDatas before;  // the defaults: nothing saved yet
        bool saved = false;
        for (int t = 0; t < trials; ++t) {
            const Trial trial = RunAndKill(folder, std::chrono::milliseconds(delayMs(random)));
            if (!trial.exited) ++killed;
            wins += trial.wins;
            const std::string at = "trial " + std::to_string(t) + ": ";
            std::string problem;
            LoadLeft(folder / "product.sav.bak", problem);
            if (!problem.empty()) problems.push_back(at + problem);
            problem.clear();
            const std::optional<SavedDatas> after = LoadLeft(folder / "product.sav", problem);
            if (!problem.empty()) problems.push_back(at + problem);
            if (!after) {
                if (saved || trial.wins > 0) {
                    problems.push_back(at + "no save left after " + std::to_string(trial.wins) + " wins");
                }
                continue;
            }
            if (saved && after->firstApplicationLaunchTime != before.firstApplicationLaunchTime) {
                problems.push_back(at + "the first launch time changed");
            }
            const int gained = after->totalLevelDoneCount - before.totalLevelDoneCount;
            if (gained < 0 || after->playerRank < before.playerRank ||
                after->levelProgression < before.levelProgression) {
                problems.push_back(at + "the saved counters went back");
            }
            // A race's end is saved a second of game time later; a kill inside that second takes that race
            // only.
            if (gained < trial.wins - 1 || gained > trial.wins) {
                problems.push_back(at + std::to_string(trial.wins) + " wins reported, " +
                                   std::to_string(gained) + " saved");
            }
            if (trial.exited && gained != trial.wins) {
                problems.push_back(at + "a game that ended by itself lost a win");
            }
            lost += trial.wins - gained;
            before = *after;
            saved = true;
        }
    }
};

TEST(RaceKillTest, EveryKillLeavesALoadableSaveThatLosesAtMostTheRaceAtHand) {
    constexpr int kChains = 6;
    constexpr int kTrialsPerChain = 50;
    std::vector<Tarvo::Fixtures::TempDataFolder> folders(kChains);
    std::vector<Chain> chains(kChains);
    // The window covers the launch and a few races on this machine, however fast (a sanitizer build on two
    // cores takes many times longer than an optimised one): timed by a run left to win three races.
    Tarvo::Fixtures::TempDataFolder scratch;
    const auto start = std::chrono::steady_clock::now();
    RunAndKill(scratch.path(), std::chrono::minutes(5), 3);
    const auto threeRaces =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    const auto window = std::max(std::chrono::milliseconds(2000), threeRaces);
    std::vector<std::thread> threads;
    for (int c = 0; c < kChains; ++c) {
        threads.emplace_back([&, c] {
            chains[c].Run(folders[c].path(), kTrialsPerChain, 4242u + static_cast<std::uint32_t>(c), window);
        });
    }
    for (std::thread& thread : threads) thread.join();
    int wins = 0;
    int lost = 0;
    int killed = 0;
    for (const Chain& chain : chains) {
        for (const std::string& problem : chain.problems) ADD_FAILURE() << problem;
        wins += chain.wins;
        lost += chain.lost;
        killed += chain.killed;
    }
    std::printf(
        "%d trials, %d killed mid-run; %d wins reported, %d of them lost to a kill within their save's "
        "second\n",
        kChains * kTrialsPerChain, killed, wins, lost);
    // A run that ends by itself has stopped at a race's time limit: the autopilot stood still somewhere.
    EXPECT_EQ(killed, kChains * kTrialsPerChain) << "every run is killed mid-way";
    EXPECT_GT(wins, 0) << "the kills come late enough to find finished races";
}

}  // namespace
