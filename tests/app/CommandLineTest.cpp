/*
 * Checks how the command line is parsed and described, and that a recording keeps the settings it
 * was made with. Parsing reports a refusal as an empty result plus a message in the caller's
 * string, so the tests look at both. The recording tests save to a temporary file and load it
 * back; the process id in the file name keeps test processes running side by side from sharing
 * one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Recording.h"

namespace app {
namespace {

TEST(CommandLineTest, EnviroNamesAnEnvironmentOrIsRefused) {
    std::string error;
    const auto beach = CommandLine::Parse({"--level", "Level_S08", "--enviro", "Beach"}, error);
    ASSERT_TRUE(beach) << error;
    EXPECT_EQ(beach->enviro, Tarvo::EnviroType::Beach);
    EXPECT_EQ(beach->level, "Level_S08");
    const auto none = CommandLine::Parse({"--level", "Level_S08"}, error);
    ASSERT_TRUE(none);
    // Without the option the field stays empty, which is distinct from naming any environment.
    EXPECT_FALSE(none->enviro) << "the levels choose";
    EXPECT_FALSE(CommandLine::Parse({"--enviro", "Moon"}, error));
    // The whole message is compared, so adding, renaming or reordering an environment changes this
    // line too.
    EXPECT_EQ(error, "--enviro needs one of Green, Beach, Snow, Lava, Mars, RockySea, Forest, not 'Moon'");
    // Here the option comes last with no value after it.
    EXPECT_FALSE(CommandLine::Parse({"--enviro"}, error));
}

TEST(CommandLineTest, HelpNamesEveryOption) {
    const std::string usage = CommandLine::Usage();
    for (const char* option : {"--help", "--headless", "--scene", "--list-scenes", "--frames", "--seed", "--width",
                               "--height", "--fullscreen", "--screenshot", "--at", "--after-flip", "--data-dir",
                               "--remote", "--print-save", "--level", "--enviro", "--autoplay", "--script", "--record",
                               "--replay"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_NE(usage.find("levels done"), std::string::npos) << "--level says which environment it races in";
    EXPECT_NE(usage.find("SIGTERM"), std::string::npos) << "how a run ends on a signal";
}

// A run recorded with --no-network showed the no-internet popup over the race: its replay must too.
TEST(CommandLineTest, ARecordingKeepsTheNetworkItWasRecordedWith) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tarvo-network-" + std::to_string(::getpid()) + ".replay.json");
    // Both values are tried, so whichever one a new Recording starts with, the other must really
    // come from the file.
    for (const bool network : {false, true}) {
        Recording recording;
        recording.network = network;
        std::string error;
        ASSERT_TRUE(recording.Save(path, error)) << error;
        const std::optional<Recording> loaded = Recording::Load(path, error);
        ASSERT_TRUE(loaded) << error;
        EXPECT_EQ(loaded->network, network);
    }
    std::filesystem::remove(path);
}

TEST(CommandLineTest, ARecordingKeepsTheEnvironmentItWasRecordedIn) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tarvo-enviro-" + std::to_string(::getpid()) + ".replay.json");
    // The empty case counts as much as the named one: a run that left the choice to the level must
    // load as empty, not as some environment.
    for (const std::optional<Tarvo::EnviroType> enviro : {std::optional{Tarvo::EnviroType::Lava},
                                                          std::optional<Tarvo::EnviroType>{}}) {
        Recording recording;
        recording.level = "Level_S03";
        recording.enviro = enviro;
        std::string error;
        ASSERT_TRUE(recording.Save(path, error)) << error;
        const std::optional<Recording> loaded = Recording::Load(path, error);
        ASSERT_TRUE(loaded) << error;
        EXPECT_EQ(loaded->enviro, enviro);
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace app
