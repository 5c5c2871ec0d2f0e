// The game claims the daily item with the auto-equip tick cleared and is killed at random moments after the claim:
// the save file left must load and hold the item, unequipped, whatever moment the kill took.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Core/SaveFile.h"
#include "Core/SavedDatas.h"
#include "Core/UtcClock.h"
#include "TempDataFolder.h"
#include "engine/platform/Storage.h"

namespace {

using Tarvo::SavedDatas;
namespace fs = std::filesystem;

/// Rank 2, a gift due, and a login earlier today, so the day's free ticket does not come first: the menu's first
/// showing offers the gift.
SavedDatas Start() {
    SavedDatas record;
    record.playerRank = 2;
    record.lastDailyGiftDate = 0;
    record.lastLogin = Tarvo::UtcClock::NowTicks();
    record.unlockedBodies = {0};
    record.unlockedWheels = {0};
    record.unlockedFlags = {0};
    record.unlockedFxs = {0};
    record.unlockedCars = {0};
    return record;
}

std::size_t Owned(const SavedDatas& r) {
    return r.unlockedBodies.size() + r.unlockedWheels.size() + r.unlockedFlags.size() + r.unlockedFxs.size();
}

bool Contains(const fs::path& file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.find(text) != std::string::npos;
}

struct Trial {
    bool claimed = false;  // the claim's click was logged before the kill
    std::string problem;
};

/// Starts the game on `folder` from the starting save, waits for the claim's click in the analytics, kills it
/// `delay` later and reads what it left.
Trial RunClaimAndKill(const fs::path& folder, std::chrono::milliseconds delay) {
    Trial trial;
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        std::ofstream save(folder / "product.sav", std::ios::binary);
        save << Tarvo::SaveFile::Write(Start().ToJson());
    }
    const std::string dataDir = folder.string();
    const char* argv[] = {TARVO_EXECUTABLE, "--headless", "--script", TARVO_CLAIM_SCRIPT, "--data-dir",
                          dataDir.c_str(),  nullptr};
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execv(argv[0], const_cast<char* const*>(argv));
        ::_exit(127);
    }
    // The click event is logged in the click step right after the claim ran.
    const fs::path analytics = folder / "analytics.jsonl";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
        if (Contains(analytics, "\"DailyItemPopUp_RV_ClaimBtn\"")) {
            trial.claimed = true;
            break;
        }
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            trial.problem = "the game ended before the claim";
            return trial;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!trial.claimed) {
        trial.problem = "no claim within 60 s";
        return trial;
    }
    const auto bytes = engine::Storage::ReadFile(folder / "product.sav");
    if (!bytes) {
        trial.problem = "no save file left";
        return trial;
    }
    const SavedDatas::ParseResult parsed = SavedDatas::FromFileBytes(*bytes);
    if (!parsed.record) {
        trial.problem = "the save does not load: " + parsed.error;
        return trial;
    }
    const SavedDatas& left = *parsed.record;
    const SavedDatas start = Start();
    if (Owned(left) != Owned(start) + 1) {
        trial.problem = "the save holds " + std::to_string(Owned(left)) + " items, " +
                        std::to_string(Owned(start) + 1) + " expected";
    } else if (left.selectedBody != 0 || left.selectedWheel != 0 || left.selectedFlag != 0 || left.selectedFx != 0) {
        trial.problem = "the item was equipped with the tick cleared";
    } else if (left.lastDailyGiftDate == 0) {
        trial.problem = "the gift's day was not stamped";
    }
    return trial;
}

TEST(ItemClaimKillTest, EverySaveLeftAfterTheClaimHoldsTheItemUnequipped) {
    constexpr int kThreads = 6;
    constexpr int kTrialsPerThread = 34;
    // From the claim's own frame to well past the celebration, the closing, the menu's set-up and the deferred
    // save a second after the claim.
    constexpr long kWindowMs = 2500;
    std::vector<Tarvo::Fixtures::TempDataFolder> folders(kThreads);
    std::vector<std::vector<std::string>> problems(kThreads);
    std::vector<int> claims(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(777u + static_cast<std::uint32_t>(t));
            // Half the kills land in the first 15 ms, while a save deferred by a second of the game's time (a headless
            // run goes faster than the clock) would not be written yet.
            std::uniform_int_distribution<long> early(0, 15);
            std::uniform_int_distribution<long> late(0, kWindowMs);
            for (int i = 0; i < kTrialsPerThread; ++i) {
                const long ms = (i % 2 == 0) ? early(random) : late(random);
                const Trial trial = RunClaimAndKill(folders[t].path() / "run", std::chrono::milliseconds(ms));
                if (trial.claimed) ++claims[t];
                if (!trial.problem.empty()) {
                    problems[t].push_back("trial " + std::to_string(i) + " (kill " + std::to_string(ms) +
                                          " ms after the claim): " + trial.problem);
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    int claimed = 0;
    for (int t = 0; t < kThreads; ++t) {
        claimed += claims[t];
        for (const std::string& problem : problems[t]) ADD_FAILURE() << problem;
    }
    std::printf("%d trials, %d claims killed after\n", kThreads * kTrialsPerThread, claimed);
    EXPECT_GE(claimed, 200);
}

}  // namespace
