/*
 * Checks where remote values come from, which source wins, and that each start reports exactly
 * once. Overrides beat the data folder's file, and the file beats the URL's reply. A test puts its
 * sources in place before starting the services, then runs frames until the initialized event has
 * counted up, because values and report arrive in a later frame.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "LocalHttpServer.h"
#include "ServicesFixture.h"
#include "Services/ZTRemoteConfig.h"
#include "engine/platform/Storage.h"

namespace Tarvo::Fixtures {
namespace {

class ZTRemoteConfigTest : public ServicesFixture {
protected:
    ZTRemoteConfigTest() {
        subscription = ZTRemoteConfig::Callbacks.OnInitialized.Join([this](bool withValues) {
            ++raised;
            lastFlag = withValues;
        });
    }
    void WriteFile(const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the services start.
        std::ofstream(engine::Storage::DataFolder() / ZTRemoteConfig::kFileName) << text;
    }

    int raised = 0;
    bool lastFlag = false;
    engine::Subscription subscription;
};

TEST_F(ZTRemoteConfigTest, ReportsOnceInALaterFrameEvenWithoutValues) {
    StartServices();
    EXPECT_EQ(raised, 0) << "never inside Initialize";
    runner.RunFrames(120);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(lastFlag);
    EXPECT_TRUE(ZTRemoteConfig::isInitialized());
    EXPECT_EQ(ZTRemoteConfig::GetStringValue("FakeMulti"), "");
    EXPECT_EQ(ZTRemoteConfig::GetIntValue("FakeMulti"), 0);
}

TEST_F(ZTRemoteConfigTest, OptionsWinOverTheDataFolderFile) {
    WriteFile(R"({"FakeMulti": "0", "NewAIDifficulty": 1, "ButtonSkin": "2", "Ratio": 1.5})");
    // ButtonSkin is in both sources, 2 in the file and 3 here, so reading 3 shows the override
    // won. Leaderboard is only here.
    ZTRemoteConfig::AddOverride("ButtonSkin", "3");
    ZTRemoteConfig::AddOverride("Leaderboard", "1");
    StartServices();
    runner.RunFrames(2);
    ASSERT_EQ(raised, 1);
    EXPECT_TRUE(lastFlag);
    EXPECT_EQ(ZTRemoteConfig::GetStringValue("FakeMulti"), "0");
    EXPECT_EQ(ZTRemoteConfig::GetIntValue("NewAIDifficulty"), 1);
    // A JSON number can be read as text too.
    EXPECT_EQ(ZTRemoteConfig::GetStringValue("NewAIDifficulty"), "1");
    EXPECT_EQ(ZTRemoteConfig::GetStringValue("ButtonSkin"), "3");
    EXPECT_EQ(ZTRemoteConfig::GetIntValue("ButtonSkin"), 3);
    EXPECT_EQ(ZTRemoteConfig::GetStringValue("Leaderboard"), "1");
    // 1.5 gives 0, the same as a missing key, and is not cut down to 1.
    EXPECT_EQ(ZTRemoteConfig::GetIntValue("Ratio"), 0) << "not an integer";
}

TEST_F(ZTRemoteConfigTest, DamagedFileGivesNoValuesAndStillReports) {
    // The JSON breaks off after the colon, so it cannot be parsed.
    WriteFile("{\"FakeMulti\": ");
    StartServices();
    runner.RunFrames(2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ZTRemoteConfig::GetStringValue("FakeMulti"), "");
}

TEST_F(ZTRemoteConfigTest, ValuesFromTheUrlUnderTheFile) {
    engine::test::LocalHttpServer server({.status = 200, .body = R"({"FakeMulti": "0", "RandomLevels": "1"})"});
    WriteFile(R"({"RandomLevels": "2"})");
    settings.remoteConfigUrl = server.Url("/remote");
    StartServices();
    // The reply comes over a real socket, so the frame it lands in is not fixed.
    ASSERT_TRUE(RunUntil([&] { return raised > 0; }));
    EXPECT_EQ(ZTRemoteConfig::GetStringValue("FakeMulti"), "0");
    EXPECT_EQ(ZTRemoteConfig::GetStringValue("RandomLevels"), "2");
    runner.RunFrames(10);
    EXPECT_EQ(raised, 1);
}

TEST_F(ZTRemoteConfigTest, UnreachableUrlReportsWithoutValues) {
    settings.remoteConfigUrl = "http://127.0.0.1:" + std::to_string(engine::test::LocalHttpServer::ClosedPort()) + "/";
    settings.remoteConfigTimeout = 2.0f;
    StartServices();
    ASSERT_TRUE(RunUntil([&] { return raised > 0; }));
    EXPECT_FALSE(lastFlag);
    EXPECT_EQ(ZTRemoteConfig::GetIntValue("FakeMulti"), 0);
}

TEST_F(ZTRemoteConfigTest, EachLaunchReportsOnceAndForgetsThePreviousValues) {
    ZTRemoteConfig::AddOverride("NewAI", "1");
    StartServices();
    runner.RunFrames(3);
    ZTRemoteConfig::ClearOverrides();
    StartServices();
    EXPECT_FALSE(ZTRemoteConfig::isInitialized());
    // Checked before any frame runs: the start itself drops the old values.
    EXPECT_EQ(ZTRemoteConfig::GetStringValue("NewAI"), "");
    runner.RunFrames(3);
    // One report for each of the two starts.
    EXPECT_EQ(raised, 2);
}

}  // namespace
}  // namespace Tarvo::Fixtures
