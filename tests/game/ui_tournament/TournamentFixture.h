// TournamentFixture: the main scene's views over an application on the fixture catalogue with three nations.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Core/ApplicationManager.h"
#include "Core/UtcClock.h"
#include "FixtureCatalogue.h"
#include "TempDataFolder.h"
#include "UI/MainSceneUI.h"
#include "UI/MainSceneUIManager.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo::Fixtures {

// The fixed Unix time, in seconds, at which each test starts. Cooldown ends are written relative
// to it, so countdown texts come out exact.
inline constexpr std::uint32_t kNow = 1'700'000'000;

/// The fixture catalogue's nations: their prizes are a tournament body, an RV wheel (always owned) and a shop flag.
inline GameAssets TournamentCatalogue() {
    GameAssets assets = Catalogue();
    const auto nation = [](const char* name, const char* item, float zoom, glm::vec2 offset) {
        NationInfo n;
        n.name = name;
        n.unlockableContent = item;
        n.zoomLvl = zoom;
        n.zoomOffset = offset;
        n.level = std::string("Level_") + name;
        return n;
    };
    // The order sets the indices the tests use: 0 is Alba, 1 is Brava, 2 is Corra.
    assets.listNationInfos = {nation("Alba", "C", 2.0f, {100.0f, 50.0f}), nation("Brava", "W2", 1.5f, {-200.0f, 0.0f}),
                              nation("Corra", "F0", 2.5f, {0.0f, -300.0f})};
    // Has to follow the assignment above: it ties each nation's item name to the catalogue's item.
    assets.ResolveNationItems();
    return assets;
}

class TournamentFixture : public ::testing::Test {
protected:
    TournamentFixture() {
        engine::Log::SetEcho(false);
        // The clock is fixed before Launch, so the application never starts on the real time.
        SetNow(kNow);
    }
    // The clock override and the log echo are static state that would outlast the test, so both
    // are put back for whichever test runs next.
    ~TournamentFixture() override {
        UtcClock::SetOverride(std::nullopt);
        engine::Log::SetEcho(true);
    }

    static void SetNow(std::uint32_t seconds) { UtcClock::SetOverride(UtcClock::TicksFromUnixSeconds(seconds)); }

    // Builds the application first, then the views over it, and waits for initialisation for at
    // most 600 frames. It returns void because ASSERT_TRUE needs that; a failure here ends Launch
    // but does not by itself stop the calling test.
    void Launch() {
        auto config = std::make_shared<GameConfig>();
        Configure(*config);
        ServiceSettings services;
        services.geolocationUrl = "http://127.0.0.1:1/json";  // closed: no wait on the network
        services.geolocationTimeout = 0.5f;
        scene.CreateObject("Application")
            .AddComponent<ApplicationManager>(config, std::make_shared<GameAssets>(TournamentCatalogue()), services);
        engine::ui::UiSystem::Of(scene).SetViewport({1920, 1080});
        manager = &MainSceneUI::Build(scene.CreateObject("Root"));
        run.RunFrames(2);
        ASSERT_TRUE(run.RunUntil([] { return ApplicationManager::config().isInitialized; }, 600));
    }
    GameDatas& datas() { return ApplicationManager::datas(); }

    // Members are destroyed in reverse order: the runner goes before the scene it refers to, and
    // the data folder outlives both.
    TempDataFolder folder;
    engine::Scene scene;
    engine::HeadlessRunner run{scene};
    // Null until Launch has built the views.
    MainSceneUIManager* manager = nullptr;
};

}  // namespace Tarvo::Fixtures
