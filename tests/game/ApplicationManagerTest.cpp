/*
 * Runs the application object in a headless scene and checks what the rest of the game sees of it:
 * balances and their events, the deferred save, ad availability and the service hooks. Launch
 * builds the object and runs its set-up frames, after which the tests go through the
 * ApplicationManager statics, which read the shared GameServices store. That store, the clock and
 * the device overrides are process-wide, so a test that changes them by hand has to put them back.
 * Timing is counted in frames, 60 to the second. The rating prompt and the safe area are tested
 * alone, without an application object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "Core/ApplicationManager.h"
#include "Core/RatingPrompt.h"
#include "Core/SafeArea.h"
#include "Core/UtcClock.h"
#include "Core/Vibration.h"
#include "Services/ZTMediation.h"
#include "World/GameServices.h"
#include "engine/platform/Haptics.h"
#include "FixtureCatalogue.h"
#include "TempDataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/RectTransform.h"

using namespace Tarvo;

namespace {

// Members are destroyed in reverse order, so the runner goes before the scene it refers to, and
// the scene before the folder its objects save into.
struct ApplicationManagerTest : ::testing::Test {
    Fixtures::TempDataFolder folder;
    engine::Scene scene;
    engine::HeadlessRunner run{scene};

    // A fixed clock makes the launch times exact. The override is static, so the destructor clears
    // it for the tests that follow.
    ApplicationManagerTest() { UtcClock::SetOverride(UtcClock::TicksFromUnixSeconds(1'700'000'000)); }
    ~ApplicationManagerTest() override { UtcClock::SetOverride(std::nullopt); }

    // Can be called more than once in a test: each call makes a fresh configuration and catalogue,
    // but the data folder stays, so a later launch finds the earlier save. Do not use the returned
    // reference when the new object removes itself, as a second application does.
    ApplicationManager& Launch(const char* name = "Application") {
        auto config = std::make_shared<GameConfig>();
        Fixtures::Configure(*config);
        auto assets = std::make_shared<GameAssets>(Fixtures::Catalogue());
        config->application.enableAds = true;
        ServiceSettings services;
        services.geolocationUrl = "http://127.0.0.1:1/json";  // closed: the country falls back without the network
        services.geolocationTimeout = 0.5f;
        auto& app = scene.CreateObject(name).AddComponent<ApplicationManager>(config, assets, services);
        run.RunFrames(2);  // start, then the next-frame set-up
        return app;
    }
    std::filesystem::path SavePath() const { return folder.path() / "product.sav"; }
};

// The balance is set to 5 before the handler joins, so the list of changes holds only what
// AddSoftCurrency raises.
TEST_F(ApplicationManagerTest, CurrencyChangesRaiseOldAndNewAndSaveOnceASecondLater) {
    Launch();
    ApplicationManager::datas().SetSoftCurrency(5);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> changes;
    engine::Subscription s = ApplicationManager::onCoinsChange.Join(
        [&](std::uint64_t o, std::uint64_t n) { changes.emplace_back(o, n); });
    // Clears whatever the launch may have written, so that a file found later can only come from
    // the requests below.
    std::filesystem::remove(SavePath());
    ApplicationManager::AddSoftCurrency(10);
    EXPECT_EQ(changes, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{5, 15}}));
    run.RunFrames(18);  // 0.3 s
    ApplicationManager::AddSoftCurrency(1);
    run.RunFrames(18);
    ApplicationManager::AddSoftCurrency(1);  // each request restarts the countdown
    run.RunFrames(54);                       // 0.9 s after the last request
    // The first request is now 18 + 18 + 54 = 90 frames old, or 1.5 s. A countdown that did not
    // restart would have written the file by now.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    // Brings the wait since the last request to 61 frames, just over a second.
    run.RunFrames(7);
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(ApplicationManager::datas().dirty());
    const auto written = std::filesystem::last_write_time(SavePath());
    run.RunFrames(120);
    EXPECT_EQ(std::filesystem::last_write_time(SavePath()), written) << "one burst, one write";
}

// With a time scale of 0 scaled time stands still, so the countdown has to run on unscaled time,
// or a change made in a paused game would never reach the disk.
TEST_F(ApplicationManagerTest, TheDeferredSaveRunsWhileGameTimeIsFrozen) {
    Launch();
    std::filesystem::remove(SavePath());
    engine::Time::SetTimeScale(0.0f);
    ApplicationManager::AddHardCurrency(3);
    run.RunFrames(61);
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

TEST_F(ApplicationManagerTest, PauseWritesAtOnceAndLogs) {
    Launch();
    std::filesystem::remove(SavePath());
    engine::LogCapture log;
    ApplicationManager::AddSkipTokens(2);
    // No frame runs between this call and the check of the file, so the write has to happen inside
    // the pause handler and not through the countdown.
    engine::Application::onPause.Raise();
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    engine::Application::onResume.Raise();
    EXPECT_EQ(log.Count("OnApplicationPause : True"), 1);
    EXPECT_EQ(log.Count("OnApplicationPause : False"), 1);
}

TEST_F(ApplicationManagerTest, SkipTicketsAlsoAskButtonsToRecheckTheirIcon) {
    Launch();
    int rechecks = 0;
    engine::Subscription s = ApplicationManager::onCheckForTicketIcon.Join([&] { ++rechecks; });
    ApplicationManager::AddSkipTokens(1);
    ApplicationManager::RemoveSkipTokens(1);
    EXPECT_EQ(rechecks, 2);
}

// The balances are unsigned: 4 - 10 would wrap to 18446744073709551610 and make the player rich,
// so the removal has to be limited before the subtraction.
TEST_F(ApplicationManagerTest, RemovingMoreThanTheBalanceStopsAtZero) {
    Launch();
    ApplicationManager::datas().SetSoftCurrency(4);
    engine::LogCapture log;
    ApplicationManager::RemoveSoftCurrency(10);
    EXPECT_EQ(ApplicationManager::datas().softCurrency(), 0u);
    EXPECT_TRUE(log.Contains("the balance stops at 0"));
}

TEST_F(ApplicationManagerTest, AddingToABalanceNearTheTopStopsThere) {
    Launch();
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    // One static adder with the matching getter and setter of GameDatas, so the three balances go
    // through the same checks.
    struct Case {
        void (*add)(std::uint64_t);
        std::uint64_t (GameDatas::*balance)() const;
        void (GameDatas::*set)(std::uint64_t);
    };
    const Case cases[] = {
        {&ApplicationManager::AddSoftCurrency, &GameDatas::softCurrency, &GameDatas::SetSoftCurrency},
        {&ApplicationManager::AddSkipTokens, &GameDatas::totalSkipItTokens, &GameDatas::SetTotalSkipItTokens},
        {&ApplicationManager::AddHardCurrency, &GameDatas::hardCurrency, &GameDatas::SetHardCurrency},
    };
    for (const Case& c : cases) {
        GameDatas& datas = ApplicationManager::datas();
        (datas.*c.set)(kMax - 5);
        // Without the limit, kMax - 5 + 10 would wrap round to 4.
        c.add(10);
        EXPECT_EQ((datas.*c.balance)(), kMax);
        // The largest amount on a full balance, which would wrap to kMax - 1.
        c.add(kMax);
        EXPECT_EQ((datas.*c.balance)(), kMax);
        (datas.*c.set)(kMax - 5);
        // The exact fit: the sum is kMax itself and must be reached without losing anything.
        c.add(5);
        EXPECT_EQ((datas.*c.balance)(), kMax);
    }
}

// Killed after its first races, a fresh game used to leave no file at all: the launch time must reach the disk.
TEST_F(ApplicationManagerTest, TheFirstLaunchIsSavedASecondLaterWithoutAnyOtherChange) {
    Launch();
    // The launch has run only two frames, so its save is still waiting for the countdown.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    run.RunFrames(61);
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(ApplicationManager::datas().dirty());
}

TEST_F(ApplicationManagerTest, FirstLaunchTimeIsWrittenOnceInTheLifeOfTheSave) {
    // The frame lets the destruction take effect before the next launch, which would otherwise
    // find an application in place and remove itself. The first object lives only about three
    // frames, far less than the one-second countdown, so its launch time has to survive without
    // the deferred save.
    Launch().object().Destroy();
    run.Frame();
    UtcClock::SetOverride(UtcClock::TicksFromUnixSeconds(1'800'000'000));
    Launch();
    // The first launch keeps the time the fixture set, while utcLaunchTime follows the new clock.
    EXPECT_EQ(ApplicationManager::datas().firstApplicationLaunchTime(), 1'700'000'000u);
    EXPECT_EQ(ApplicationManager::utcLaunchTime(), 1'800'000'000u);
    EXPECT_TRUE(ApplicationManager::utcInitialized());
}

TEST_F(ApplicationManagerTest, SixtyFramesASecondGiveANinetiethOfASecondStep) {
    Launch();
    // 90 steps a second against 60 frames means three physics steps for every two frames on
    // average.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 1.0f / 90.0f);
}

TEST_F(ApplicationManagerTest, AvailabilityIsAnnouncedOnlyWhenItChanges) {
    ApplicationManager& app = Launch();
    std::vector<bool> announced;
    engine::Subscription s =
        ApplicationManager::onRewardedVideoAvailabilityChange.Join([&](bool v) { announced.push_back(v); });
    ZTMediation::Callbacks.OnRewardedAdLoaded.Raise(ZTAdInfo{});
    ZTMediation::Callbacks.OnRewardedAdLoaded.Raise(ZTAdInfo{});
    // The first event may or may not change the availability, but the second finds the same state
    // and must stay silent. Hence at most one announcement, not exactly one.
    EXPECT_LE(announced.size(), 1u);
    EXPECT_EQ(app.lastRewardedVideoAvailable(), ApplicationManager::canWatchRewardedVideo());
}

TEST_F(ApplicationManagerTest, AvailabilityFollowsEveryChangeOfWhatCanBeWatched) {
    engine::Device::SetNetworkReachable(true);
    ApplicationManager& app = Launch();
    std::vector<bool> announced;
    engine::Subscription s =
        ApplicationManager::onRewardedVideoAvailabilityChange.Join([&](bool v) { announced.push_back(v); });
    // Waits at most 1200 frames, or 20 s, so an ad that never loads fails the next check instead
    // of hanging the test. The extra frame gives the application time to notice the change and
    // announce it.
    const auto runUntil = [&](bool available) {
        for (int frame = 0; frame < 60 * 20 && ApplicationManager::canWatchRewardedVideo() != available; ++frame) run.Frame();
        run.Frame();
    };
    runUntil(true);
    EXPECT_EQ(announced, std::vector<bool>{true}) << "loaded";
    ZTMediation::ShowRewarded([](bool) {}, "");
    // Checked with no frame in between, so the announcement has to come from within ShowRewarded.
    EXPECT_EQ(announced, (std::vector<bool>{true, false})) << "the video shown is gone, at once";
    runUntil(true);
    EXPECT_EQ(announced, (std::vector<bool>{true, false, true})) << "the next one loaded";
    engine::Device::SetNetworkReachable(false);
    // Just over a second for the application to notice that the network has gone.
    run.RunFrames(61);
    EXPECT_EQ(announced, (std::vector<bool>{true, false, true, false})) << "the network went";
    engine::Device::SetNetworkReachable(true);
    run.RunFrames(61);
    EXPECT_EQ(announced, (std::vector<bool>{true, false, true, false, true})) << "and came back";
    EXPECT_TRUE(app.lastRewardedVideoAvailable());
    // Drops the forced state, which would otherwise stay for later tests in this process.
    engine::Device::SetNetworkReachable(std::nullopt);
}

TEST_F(ApplicationManagerTest, TheWorldReachesTheApplicationThroughItsServiceHooks) {
    Launch();
    GameServices& services = GameServices::Current();
    // Addresses are compared, not values: the store has to point at the application's own data, or
    // changes made through one would be missed by the other.
    EXPECT_EQ(services.datas, &ApplicationManager::datas());
    EXPECT_EQ(services.config, &ApplicationManager::config());
    engine::Haptics::SetEnabled(true);
    Vibration::SetHapticsActive(true);
    const std::size_t before = engine::Haptics::History().size();
    services.Haptic("RigidImpact");
    services.Haptic("NoSuchPreset");
    // The known preset adds one entry and the unknown one none. The history is expected to hold at
    // most 64 entries, so when it is already full its size stays the same. The assertion also
    // guards the call to back() below.
    ASSERT_EQ(engine::Haptics::History().size(), std::min<std::size_t>(before + 1, 64));
    EXPECT_EQ(engine::Haptics::History().back(), engine::HapticPreset::RigidImpact);
    services.Save();
    run.RunFrames(61);
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

TEST_F(ApplicationManagerTest, GoingEmptiesTheStoreWholeSoNoHookOutlivesIt) {
    ApplicationManager& app = Launch();
    // Makes the later check mean something: a hook that was never set would also be empty at the
    // end.
    ASSERT_TRUE(GameServices::Current().attributionMilestone);  // it captures the application object
    // Destruction takes effect by the end of the next frame. A hook still set after that would
    // call into an object that no longer exists.
    scene.Destroy(app.object());
    run.RunFrames(1);
    const GameServices& left = GameServices::Current();
    EXPECT_FALSE(ApplicationManager::isInitialized());
    EXPECT_FALSE(left.attributionMilestone);
    EXPECT_FALSE(left.saveGameDatas);
    EXPECT_FALSE(left.playSound);
    EXPECT_FALSE(left.showRewardedVideo);
    EXPECT_FALSE(left.quit);
    EXPECT_EQ(left.culture, engine::Culture{});
}

/// What a screen test does: the store filled by hand, no application object.
TEST(ApplicationStore, TheStaticsReadTheStoreAFixtureFilled) {
    Fixtures::TempDataFolder folder;
    GameConfig config;
    GameAssets assets = Fixtures::Catalogue();
    engine::PreferenceStore preferences;
    GameDatas datas(assets, config, preferences);
    GameServices& store = GameServices::Current();
    // Starts from an empty store, so nothing left by an earlier test can make the checks pass.
    store = GameServices{};
    store.config = &config;
    store.assets = &assets;
    store.datas = &datas;
    store.culture = {"fr_FR", "French (France)"};
    // Holds with no application object in existence, so the store alone decides whether the
    // statics can be used.
    ASSERT_TRUE(ApplicationManager::isInitialized());
    EXPECT_EQ(&ApplicationManager::datas(), &datas);
    EXPECT_EQ(ApplicationManager::currentCulture().id, "fr_FR");
    datas.SetSoftCurrency(5);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> changes;
    engine::Subscription s = ApplicationManager::onCoinsChange.Join(
        [&](std::uint64_t o, std::uint64_t n) { changes.emplace_back(o, n); });
    ApplicationManager::AddSoftCurrency(10);
    EXPECT_EQ(changes, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{5, 15}}));
    EXPECT_EQ(datas.softCurrency(), 15u);
    // The store points at locals of this test. It has to be emptied before they go out of scope,
    // or the next reader would follow dangling pointers.
    store = GameServices{};
}

TEST_F(ApplicationManagerTest, ASecondApplicationObjectRemovesItself) {
    ApplicationManager& first = Launch("First");
    // A value to recognise the first application's data by: had the second one put its own data in
    // the store, the balance would no longer read 77.
    ApplicationManager::datas().SetSoftCurrency(77);
    Launch("Second");
    EXPECT_EQ(ApplicationManager::singleton(), &first);
    EXPECT_EQ(ApplicationManager::datas().softCurrency(), 77u);
    EXPECT_EQ(scene.Find("Second"), nullptr);
}

}  // namespace

namespace {

TEST(RatingPrompt, AsksTwoMinutesAfterLaunchThenEightHoursAfterEachPostponement) {
    Fixtures::TempDataFolder folder;
    engine::PreferenceStore preferences;
    engine::Scene scene;
    constexpr std::uint32_t launch = 1'700'000'000;
    auto& prompt = scene.CreateObject("Rating").AddComponent<RatingPrompt>();
    // A thirtieth of an hour is 120 s, so the first prompt falls due two minutes after launch. No
    // custom events are asked for, which leaves time as the only condition.
    prompt.Configure(
        {.minCustomEvents = 0, .hoursUntilFirstPrompt = 1.0f / 30.0f, .hoursUntilPostpone = 8.0f, .storeUrl = {}});
    prompt.Initialize(preferences, launch);
    EXPECT_FALSE(prompt.IsDue(launch + 119));
    EXPECT_TRUE(prompt.IsDue(launch + 120));
    // Postpone takes the current time from the clock, while IsDue is given its time as an
    // argument. The clock is therefore moved to the moment of the prompt first.
    UtcClock::SetOverride(UtcClock::TicksFromUnixSeconds(launch + 120));
    prompt.Postpone();
    // Eight hours are 28,800 s, counted from the postponement and not from the launch, so the
    // prompt is due again at launch + 28,920 and not a second earlier.
    EXPECT_FALSE(prompt.IsDue(launch + 120 + 8 * 3600 - 1));
    EXPECT_TRUE(prompt.IsDue(launch + 120 + 8 * 3600));
    // The postponement outlives the launch: a new launch does not ask two minutes in.
    prompt.Initialize(preferences, launch + 600);
    // The relaunch at +600 would make the prompt due at +720 if the two minutes started again. The
    // stored postponement still runs to +28,920.
    EXPECT_FALSE(prompt.IsDue(launch + 720));
    prompt.MarkRated();
    prompt.Initialize(preferences, launch + 100'000);
    // 100,000 s after this launch both delays are long over, so only the stored rating can hold
    // the prompt back.
    EXPECT_FALSE(prompt.IsDue(launch + 200'000));
    UtcClock::SetOverride(std::nullopt);
}

}  // namespace

namespace {

TEST(SafeArea, AnchorsFollowTheDevicesSafeArea) {
    engine::Scene scene;
    // Kept so that the forced size can be undone at the end, as the device state is shared by the
    // whole process.
    const glm::ivec2 screenBefore = engine::Device::ScreenSize();
    engine::Device::SetScreenSize({2000, 1000});
    engine::Device::SetSafeArea(engine::ScreenRect{.x = 100.0f, .y = 50.0f, .width = 1700.0f, .height = 900.0f});
    engine::Object& panel = scene.CreateObject("Panel");
    auto& rect = panel.AddComponent<engine::ui::RectTransform>();
    panel.AddComponent<SafeArea>();
    // The anchors are fractions of the screen: 100 / 2000 and 50 / 1000 give 0.05 each, and the
    // far corner gives (100 + 1700) / 2000 = 0.9 and (50 + 900) / 1000 = 0.95. No frame has run,
    // so adding the component is enough to set them.
    EXPECT_EQ(rect.anchorMin, glm::vec2(0.05f, 0.05f));
    EXPECT_EQ(rect.anchorMax, glm::vec2(0.9f, 0.95f));
    engine::Device::SetSafeArea(std::nullopt);
    engine::Device::SetScreenSize(screenBefore);
}

}  // namespace
