// Every run mode of the shipped executable ends on SIGTERM and SIGINT, saving as on quit.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "TempDataFolder.h"

namespace {

// One way to run the game and the signal that ends it. The text in what becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct Mode {
    const char* what;
    std::vector<std::string> args;
    int signal;
};

// GoogleTest finds this by its name and argument type when it prints a parameter.
void PrintTo(const Mode& m, std::ostream* os) { *os << m.what; }

class StopSignalTest : public ::testing::TestWithParam<Mode> {};

/// Starts the game with `args` on `folder`; its output goes to a file there.
pid_t Launch(const std::vector<std::string>& args, const std::filesystem::path& folder) {
    const pid_t child = ::fork();
    // The parent leaves here with the child's id, or with -1 when fork failed, which the caller
    // checks; only the child goes on.
    if (child != 0) return child;
    const std::string out = (folder / "out.txt").string();
    (void)!::freopen(out.c_str(), "w", stdout);
    (void)!::freopen(out.c_str(), "a", stderr);
    std::vector<std::string> all{TARVO_BINARY, "--data-dir", folder.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of all, so that vector must not change from here until
    // execv.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(TARVO_BINARY, argv.data());
    // Reached only when execv fails. _Exit ends the child without running the exit handlers it
    // inherited from the test process.
    std::_Exit(127);
}

/// The child's wait status once it ended, within `limit`; nullopt when it is still running.
std::optional<int> WaitFor(pid_t child, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // WNOHANG makes waitpid return 0 at once while the child runs. A match also reaps the
        // child, so its status can be had only once.
        if (::waitpid(child, &status, WNOHANG) == child) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

TEST_P(StopSignalTest, EndsAndSaves) {
    Tarvo::Fixtures::TempDataFolder folder;
    const pid_t child = Launch(GetParam().args, folder.path());
    ASSERT_GT(child, 0);
    // Running: booted, the first level placed or the race under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_FALSE(WaitFor(child, std::chrono::seconds(0))) << "ended before the signal";
    ::kill(child, GetParam().signal);
    const std::optional<int> status = WaitFor(child, std::chrono::seconds(20));
    if (!status) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        FAIL() << "still running 20 s after the signal";
    }
    // Must come first: the exit status below has a meaning only for a process that exited by
    // itself.
    ASSERT_TRUE(WIFEXITED(*status)) << "killed by the signal instead of ending";
    // SIGTERM is 15 and SIGINT is 2, so the codes are 143 and 130.
    EXPECT_EQ(WEXITSTATUS(*status), 128 + GetParam().signal);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "product.sav")) << "the launch was not saved";
}

// The huge frame counts keep those runs going until the signal comes.
INSTANTIATE_TEST_SUITE_P(
    Modes, StopSignalTest,
    ::testing::Values(Mode{"window", {}, SIGTERM}, Mode{"window_interrupted", {}, SIGINT},
                      Mode{"headless", {"--headless", "--frames", "100000000"}, SIGTERM},
                      Mode{"autoplay", {"--headless", "--autoplay"}, SIGINT},
                      Mode{"screenshot_waiting_for_a_flip",
                           {"--scene", "drive", "--level", "Level_S01", "--screenshot", "never.png", "--after-flip"}, SIGTERM},
                      Mode{"sandbox_scene", {"--scene", "drive", "--headless", "--frames", "100000000"}, SIGTERM},
                      Mode{"script", {"--headless", "--script", TARVO_SCRIPTS "/long-wait.tarvo"}, SIGTERM}),
    [](const auto& testCase) { return std::string(testCase.param.what); });

}  // namespace
