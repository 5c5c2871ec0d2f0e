#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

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
    EXPECT_FALSE(none->enviro) << "the levels choose";
    EXPECT_FALSE(CommandLine::Parse({"--enviro", "Moon"}, error));
    EXPECT_EQ(error, "--enviro needs one of Green, Beach, Snow, Lava, Mars, RockySea, Forest, not 'Moon'");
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

}  // namespace
}  // namespace app
