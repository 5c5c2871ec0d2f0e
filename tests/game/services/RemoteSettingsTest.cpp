/*
 * Runs the remote-settings step with the real service layer and a local HTTP server, and checks
 * what reaches the configuration and the stored preferences. A test first sets its overrides,
 * launch time or server reply, then starts the step and steps frames until the awaited result is
 * in. Two results arrive independently: the remote values, marked by `config.isInitialized`, and
 * the country code, which is filled in on failure too. The clock is pinned, so ages in hours are
 * exact. Tables cover the keys with their fallbacks, the level-size threshold and the failures of
 * the country service.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/GameDatas.h"
#include "Core/RemoteSettings.h"
#include "Core/UtcClock.h"
#include "FixtureCatalogue.h"
#include "LocalHttpServer.h"
#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WebRequests.h"

namespace Tarvo::Fixtures {
namespace {

constexpr std::uint32_t kNow = 1'700'000'000;
constexpr std::uint32_t kHour = 3600;

class RemoteSettingsTest : public ServicesFixture {
protected:
    // A first launch one hour ago is far below the 96-hour fallback threshold, so tests that don't
    // care about level size get the short levels.
    RemoteSettingsTest() {
        UtcClock::SetOverride(UtcClock::TicksFromUnixSeconds(kNow));
        datas.SetFirstApplicationLaunchTime(kNow - kHour);
    }
    // Runs before the base destructor, which clears the remote overrides, so neither the pinned
    // clock nor a key leaks into the next test.
    ~RemoteSettingsTest() override { UtcClock::SetOverride(std::nullopt); }

    /// Starts the step as the application object does, with the country service at `geolocationUrl`.
    void Start(std::string geolocationUrl = "") {
        // Tests that are not about the country send their request to a closed local port, so it
        // fails without leaving the machine.
        if (geolocationUrl.empty()) geolocationUrl = UnreachableUrl();
        remote = std::make_unique<RemoteSettings>(
            config, RemoteSettings::Sources{datas, preferences, engine::WebRequests::Of(scene), geolocationUrl, 2.0f});
        // Comes before the services start because it sets `isInitialized` to false; called later,
        // it could wipe out an initialisation that had already finished.
        remote->InitializeCallback();
        StartServices();
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
    // checks still run afterwards.
    void StartAndWaitForValues() {
        Start();
        ASSERT_TRUE(RunUntil([&] { return config.isInitialized; }));
    }
    static std::string UnreachableUrl() {
        return "http://127.0.0.1:" + std::to_string(engine::test::LocalHttpServer::ClosedPort()) + "/json";
    }
    // Also turns true when the request fails, since the step then fills in a fallback code.
    bool CountryAnswered() const { return !config.game.countryCode.empty(); }

    engine::LogCapture log;
    GameAssets assets = Catalogue();
    GameConfig config;
    // `folder` is a member of the base class and so already exists when this path is built.
    engine::PreferenceStore preferences{folder.path() / "prefs.json"};
    // Built from the three members above, so it has to be declared after them.
    GameDatas datas{assets, config, preferences};
    // Declared last and destroyed first, while the configuration, the preferences and the game
    // data it was given still exist.
    std::unique_ptr<RemoteSettings> remote;
};

// `what` becomes part of the test's name, so it may hold only letters, digits and underscores.
// `remote` lists the keys to override, and `holds` judges the resulting settings.
struct KeyCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> remote;
    std::function<bool(const GameSettings&)> holds;
};

class RemoteSettingsKeyTest : public RemoteSettingsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(RemoteSettingsKeyTest, ReadsTheKeyWithItsFallback) {
    // Overrides must be in place before the start, because the values are taken over once and
    // later changes are ignored.
    for (const auto& [key, value] : GetParam().remote) ZTRemoteConfig::AddOverride(key, value);
    StartAndWaitForValues();
    EXPECT_TRUE(GetParam().holds(config.game));
}

// Integers may have blanks around them and a sign, so " +2 " gives 2. Text that is no number, or
// one too large such as 99999999999, gives the key's own fallback. A stored 0 is a value and not a
// gap: FakeMulti "0" stays 0 although its fallback is 1. Switches are read as integers, so "1"
// turns the leaderboard on and "true" does not.
INSTANTIATE_TEST_SUITE_P(
    Keys, RemoteSettingsKeyTest,
    ::testing::Values(
        KeyCase{"no_values_give_the_fallbacks", {},
                [](const GameSettings& g) {
                    // Fallbacks differ from key to key: several cohorts start at 1, others at 0,
                    // and the bonus cards are shuffled unless told otherwise.
                    return g.cohortFakeMulti == 1 && g.cohortRandomLevels == 0 && g.cohortNewAI == 0 &&
                           g.cohortPlayerFlip == 1 && g.cohortButtonSkin == 1 && g.cohortNewWinPanel == 1 &&
                           g.hoursBeforeLongLevels == 96 && !g.useLeaderboard && !g.endLevelLeaderboard &&
                           g.gadsmeAudioAds == 0 && g.useNewAiDifficulty == 0 && g.skipItFeature == 0 &&
                           g.levelNo_NewAiDifficulty == 0 && g.areBonusCardsShuffled;
                }},
        KeyCase{"random_levels_abc_is_0", {{"RandomLevels", "abc"}},
                [](const GameSettings& g) { return g.cohortRandomLevels == 0; }},
        KeyCase{"fake_multi_0_is_kept", {{"FakeMulti", "0"}}, [](const GameSettings& g) { return g.cohortFakeMulti == 0; }},
        KeyCase{"new_win_panel_missing_is_1", {{"NewAI", "1"}},
                [](const GameSettings& g) { return g.cohortNewWinPanel == 1 && g.cohortNewAI == 1; }},
        KeyCase{"integer_text_with_blanks_and_sign", {{"ButtonSkin", " +2 "}, {"PlayerFlip", "-1"}},
                [](const GameSettings& g) { return g.cohortButtonSkin == 2 && g.cohortPlayerFlip == -1; }},
        KeyCase{"integer_text_out_of_range_falls_back", {{"HoursBeforeLongLevels", "99999999999"}},
                [](const GameSettings& g) { return g.hoursBeforeLongLevels == 96; }},
        KeyCase{"leaderboard_true_is_false", {{"Leaderboard", "true"}},
                [](const GameSettings& g) { return !g.useLeaderboard; }},
        KeyCase{"leaderboard_1_is_true", {{"Leaderboard", "1"}, {"endLevelLeaderboard", "1"}},
                [](const GameSettings& g) { return g.useLeaderboard && g.endLevelLeaderboard; }},
        KeyCase{"integer_keys", {{"SkipItFeature", "1"}, {"LevelForNewAIDifficulty", "12"}, {"gadsmeAudioAds", "x"}},
                [](const GameSettings& g) {
                    return g.skipItFeature == 1 && g.levelNo_NewAiDifficulty == 12 && g.gadsmeAudioAds == 0;
                }}),
    [](const auto& testCase) { return std::string(testCase.param.what); });

struct LevelSizeCase {
    const char* what;
    std::uint32_t firstLaunchHoursAgo;  // UINT32_MAX: never recorded (0)
    const char* threshold;              // "HoursBeforeLongLevels", or nullptr
    int cohortLevelSize;
};

class RemoteSettingsLevelSizeTest : public RemoteSettingsTest, public ::testing::WithParamInterface<LevelSizeCase> {};

TEST_P(RemoteSettingsLevelSizeTest, LongLevelsFromTheThresholdHour) {
    const LevelSizeCase& c = GetParam();
    // Replaces the constructor's launch time. For 96 hours this is kNow - 345,600. A time of 0
    // lies about 472,222 hours before kNow, and the table expects long levels for it.
    datas.SetFirstApplicationLaunchTime(c.firstLaunchHoursAgo == UINT32_MAX ? 0 : kNow - c.firstLaunchHoursAgo * kHour);
    if (c.threshold) ZTRemoteConfig::AddOverride("HoursBeforeLongLevels", c.threshold);
    StartAndWaitForValues();
    EXPECT_EQ(config.game.cohortLevelSize, c.cohortLevelSize);
    // Compares addresses, so the configuration must select the very list meant and not one with
    // equal contents.
    EXPECT_EQ(&assets.levels(config.game), c.cohortLevelSize ? &assets.LongLevels : &assets.shortLevels);
}

// The threshold hour itself counts as long: 95 is short and 96 is long. A remote threshold
// replaces 96 in both directions, so 99 is short against 100 and 10 is long against 8.
INSTANTIATE_TEST_SUITE_P(Hours, RemoteSettingsLevelSizeTest,
                         ::testing::Values(LevelSizeCase{"h95_short", 95, nullptr, 0},
                                           LevelSizeCase{"h96_long", 96, nullptr, 1},
                                           LevelSizeCase{"h99_below_remote_100_short", 99, "100", 0},
                                           LevelSizeCase{"h10_above_remote_8_long", 10, "8", 1},
                                           LevelSizeCase{"never_recorded_long", UINT32_MAX, nullptr, 1}),
                         [](const auto& testCase) { return std::string(testCase.param.what); });

TEST_F(RemoteSettingsTest, TernoaIsClearedAndRemembered) {
    ZTRemoteConfig::AddOverride("ternoa", "1");
    StartAndWaitForValues();
    EXPECT_FALSE(config.game.useTernoa);
    EXPECT_EQ(log.Count("Ternoa player saved"), 1);
    // A second store reads the same file, so a value held only in the first store's memory would
    // not pass.
    EXPECT_EQ(engine::PreferenceStore(preferences.file()).GetInt(RemoteSettings::kTernoaPlayerKey), 1)
        << "written to disk";
}

TEST_F(RemoteSettingsTest, TernoaOffWritesNothing) {
    StartAndWaitForValues();
    // The key must be absent, not merely 0.
    EXPECT_FALSE(preferences.HasKey(RemoteSettings::kTernoaPlayerKey));
    EXPECT_EQ(log.Count("Ternoa player saved"), 0);
}

TEST_F(RemoteSettingsTest, NewAiDifficultyIsLogged) {
    ZTRemoteConfig::AddOverride("NewAIDifficulty", "1");
    StartAndWaitForValues();
    EXPECT_EQ(log.Count("New AI Diffulty is being used"), 1);
    EXPECT_EQ(log.Count("GameConfig - OnRemoteSettingsUpdate()"), 1);
}

// The event is raised once, after the values are in. The late listener joins before a second
// notification is forced, and that one raises nothing for either of them.
TEST_F(RemoteSettingsTest, OnInitializedReachesOnlyThoseWhoJoinedBefore) {
    int before = 0;
    int after = 0;
    const engine::Subscription early = config.onInitialized.Join([&] {
        ++before;
        EXPECT_TRUE(config.isInitialized) << "the values are in when it is raised";
    });
    StartAndWaitForValues();
    const engine::Subscription late = config.onInitialized.Join([&] { ++after; });
    remote->OnRemoteSettingsUpdate(true);
    runner.RunFrames(5);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
}

TEST_F(RemoteSettingsTest, ALaterNotificationChangesNothing) {
    StartAndWaitForValues();
    // Neither the fallback 1 nor the new override 0 equals 7, so any second reading of the key
    // would show.
    config.game.cohortFakeMulti = 7;
    ZTRemoteConfig::AddOverride("FakeMulti", "0");
    remote->OnRemoteSettingsUpdate(true);
    EXPECT_EQ(config.game.cohortFakeMulti, 7);
    EXPECT_EQ(log.Count("GameConfig - OnRemoteSettingsUpdate()"), 1);
}

// No frame is run after the start, so the flag is seen before the values can set it again.
TEST_F(RemoteSettingsTest, InitializeCallbackMarksTheConfigurationUninitialised) {
    config.isInitialized = true;
    Start();
    EXPECT_FALSE(config.isInitialized);
}

TEST_F(RemoteSettingsTest, CountryCodeFromTheService) {
    engine::test::LocalHttpServer server({.status = 200, .body = R"({"status":"success","countryCode":"FI"})"});
    Start(server.Url("/json"));
    ASSERT_TRUE(RunUntil([&] { return CountryAnswered(); }));
    EXPECT_EQ(config.game.countryCode, "FI");
    EXPECT_EQ(log.Count("current countryCode : FI"), 1);
    // The preference marks players in the US only; another country leaves no entry.
    EXPECT_FALSE(preferences.HasKey(RemoteSettings::kUsPlayerKey));
}

TEST_F(RemoteSettingsTest, UsPlayerIsRemembered) {
    engine::test::LocalHttpServer server({.status = 200, .body = R"({"countryCode":"US"})"});
    Start(server.Url("/json"));
    ASSERT_TRUE(RunUntil([&] { return CountryAnswered(); }));
    EXPECT_EQ(engine::PreferenceStore(preferences.file()).GetInt(RemoteSettings::kUsPlayerKey), 1);
}

// A status of 0 means that no server is started, and `body` is then unused.
struct CountryFailure {
    const char* what;
    int status;  // 0: nothing listens
    const char* body;
};

class RemoteSettingsCountryFailureTest : public RemoteSettingsTest,
                                         public ::testing::WithParamInterface<CountryFailure> {};

// The fallback code looks just like a genuine US answer; the missing preference is what tells the
// two apart.
TEST_P(RemoteSettingsCountryFailureTest, FallsBackToUsWithoutThePreference) {
    // Declared outside the branch so that the server stays up until the request has been answered.
    std::unique_ptr<engine::test::LocalHttpServer> server;
    if (GetParam().status != 0) {
        server = std::make_unique<engine::test::LocalHttpServer>(
            engine::test::LocalHttpServer::Reply{.status = GetParam().status, .body = GetParam().body});
    }
    Start(server ? server->Url("/json") : UnreachableUrl());
    ASSERT_TRUE(RunUntil([&] { return CountryAnswered(); }));
    EXPECT_EQ(config.game.countryCode, "US");
    EXPECT_TRUE(log.Contains("An error happened when trying to get country code : "));
    EXPECT_FALSE(preferences.HasKey(RemoteSettings::kUsPlayerKey));
}

// The server_error row carries a well-formed FI body, so the status alone must cause the failure.
// In the not_json row the status is fine and the body must cause it.
INSTANTIATE_TEST_SUITE_P(Failures, RemoteSettingsCountryFailureTest,
                         ::testing::Values(CountryFailure{"unreachable", 0, ""},
                                           CountryFailure{"server_error", 500, R"({"countryCode":"FI"})"},
                                           CountryFailure{"not_json", 200, "<html>"}),
                         [](const auto& testCase) { return std::string(testCase.param.what); });

// The step is destroyed before a frame has run, so its request is still under way. The wait is for
// the request to drain, since a country code is not expected to arrive.
TEST_F(RemoteSettingsTest, CountryAnswerAfterTheStepIsGoneIsDropped) {
    engine::test::LocalHttpServer server({.status = 200, .body = R"({"countryCode":"FI"})"});
    Start(server.Url("/json"));
    remote.reset();
    auto& web = engine::WebRequests::Of(scene);
    ASSERT_TRUE(RunUntil([&] { return web.pendingCount() == 0; }));
    EXPECT_EQ(config.game.countryCode, "");
}

}  // namespace
}  // namespace Tarvo::Fixtures
