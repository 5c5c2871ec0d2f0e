/*
 * Launches the application headlessly with one configuration override, then checks that the money
 * overlay shows the stored balances as soon as it is made visible and that a later gain is counted
 * up over frames. The fixture pins the clock and owns the scene and its runner. Launch builds the
 * application before the UI, then steps frames until the configuration is ready. The one test runs
 * once for each value of the feature switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/ApplicationManager.h"
#include "Core/UtcClock.h"
#include "FixtureCatalogue.h"
#include "Services/ZTRemoteConfig.h"
#include "TempDataFolder.h"
#include "UI/CompactNumber.h"
#include "UI/CurrencyCounter.h"
#include "UI/MainSceneUI.h"
#include "UI/MainSceneUIManager.h"
#include "UI/MoneyTopCanvas.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo::Fixtures {
namespace {

/// The overlay over a running application: its balances and its configuration.
class MoneyTopCanvasTest : public ::testing::TestWithParam<int> {
protected:
    // The clock and configuration overrides are static and outlive the fixture, so the destructor
    // clears both; otherwise the next test in the process would inherit them.
    MoneyTopCanvasTest() { UtcClock::SetOverride(UtcClock::TicksFromUnixSeconds(1'700'000'000)); }
    ~MoneyTopCanvasTest() override {
        UtcClock::SetOverride(std::nullopt);
        ZTRemoteConfig::ClearOverrides();
    }

    MoneyTopCanvas& Launch(int skipItFeature) {
        auto config = std::make_shared<GameConfig>();
        Configure(*config);
        ZTRemoteConfig::AddOverride("SkipItFeature", std::to_string(skipItFeature));
        auto assets = std::make_shared<GameAssets>(Catalogue());
        ServiceSettings services;
        services.geolocationUrl = "http://127.0.0.1:1/json";  // closed: no wait on the network
        services.geolocationTimeout = 0.5f;
        scene.CreateObject("Application").AddComponent<ApplicationManager>(config, assets, services);
        engine::ui::UiSystem::Of(scene).SetViewport({1920, 1080});
        MainSceneUIManager& manager = MainSceneUI::Build(scene.CreateObject("Root"));
        run.RunFrames(2);
        // Gives up after 600 frames. EXPECT is used because ASSERT needs a function returning
        // void, and this one returns the overlay.
        EXPECT_TRUE(run.RunUntil([&] { return ApplicationManager::config().isInitialized; }, 600));
        return *manager.GetTopCanvas<MoneyTopCanvas>();
    }

    // Declared first so that it is destroyed last, after the scene; the runner refers to the scene
    // and so follows it.
    TempDataFolder folder;
    engine::Scene scene;
    engine::HeadlessRunner run{scene};
};

TEST_P(MoneyTopCanvasTest, ShowsTheBalancesAtOnceAndTheTicketsOnlyWhenTheFeatureIsOn) {
    const int feature = GetParam();
    MoneyTopCanvas& money = Launch(feature);
    ApplicationManager::datas().SetSoftCurrency(1250);
    ApplicationManager::datas().SetTotalSkipItTokens(3);
    money.SetVisible(true);
    EXPECT_EQ(money.m_softCounter->m_counterText->text, CompactNumber(1250));
    EXPECT_EQ(money.m_skipTokenCounter->m_counterText->text, "3");
    EXPECT_EQ(money.m_skipTokenCounter->object().activeSelf(), feature != 0);

    // 1250 + 100000 = 101250: the counter is still moving right after the gain and must have
    // reached the sum 120 frames later.
    ApplicationManager::AddSoftCurrency(100000);
    EXPECT_TRUE(money.m_softCounter->counting());
    run.RunFrames(120);
    EXPECT_EQ(money.m_softCounter->m_counterText->text, CompactNumber(101250));
}

INSTANTIATE_TEST_SUITE_P(SkipItFeature, MoneyTopCanvasTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace Tarvo::Fixtures
