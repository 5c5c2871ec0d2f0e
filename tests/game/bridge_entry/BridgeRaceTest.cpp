// The game itself on the draw that stood the autopilot still before Level_S12's log bridge: the car met the first
// log's end as a wall at axle height and autoplay stopped at the race's time limit.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "TempDataFolder.h"

namespace {

/// What `tarvo --headless --autoplay 1` printed for one level and seed, and its exit code.
struct Autoplayed {
    std::string printed;
    int exitCode = -1;
};

Autoplayed Autoplay(const std::string& level, int seed) {
    Tarvo::Fixtures::TempDataFolder folder;
    const std::string command = std::string(TARVO_EXECUTABLE) + " --headless --level " + level +
                                " --autoplay 1 --seed " + std::to_string(seed) + " --data-dir '" +
                                folder.path().string() + "' 2>/dev/null";
    Autoplayed run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.printed.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(BridgeRaceTest, TheAutopilotCrossesLevelS12sLogBridgeOnTheDrawThatStalledIt) {
    const Autoplayed run = Autoplay("Level_S12", 2);
    EXPECT_EQ(run.exitCode, 0) << run.printed;
    EXPECT_NE(run.printed.find("Level_S12"), std::string::npos) << run.printed;
    EXPECT_NE(run.printed.find("  win  "), std::string::npos) << run.printed;
}

}  // namespace
