// CardsFixture: the main scene's views over an application on the fixture catalogue, its configuration ready.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Core/ApplicationManager.h"
#include "Core/MainSceneManager.h"
#include "FixtureCatalogue.h"
#include "TempDataFolder.h"
#include "UI/MainSceneUI.h"
#include "UI/MainSceneUIManager.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo::Fixtures {

/// No screen fade and no game manager: leaving for the menu swaps panels at once and places no level.
class CardsFixture : public ::testing::Test {
protected:
    CardsFixture() {
        engine::Device::SetNetworkReachable(true);
        auto config = std::make_shared<GameConfig>();
        Configure(*config);
        config->game.bonusCardGemSmallRewardAvailableArray = {50, 75};
        config->game.bonusCardGemBigRewardAvailableArray = {300, 400};
        ServiceSettings services;
        services.geolocationUrl = "http://127.0.0.1:1/json";  // closed: no wait on the network
        services.geolocationTimeout = 0.5f;
        scene.CreateObject("Application")
            .AddComponent<ApplicationManager>(config, std::make_shared<GameAssets>(Catalogue()), services);
        engine::ui::UiSystem::Of(scene).SetViewport({1920, 1080});
        manager = &MainSceneUI::Build(scene.CreateObject("Root"));
        auto& controller = scene.CreateObject("MainSceneManager").AddComponent<MainSceneManager>();
        controller.uiManager = *manager;
        manager->sceneManager = controller;
        run.RunFrames(2);
        EXPECT_TRUE(run.RunUntil([] { return ApplicationManager::config().isInitialized; }, 600));
        // The remote step switches shuffling on; each test says which mode it plays.
        game().areBonusCardsShuffled = false;
        game().skipItFeature = 1;
        // Today is known: the menu plays no day's ticket of its own.
        datas().CheckIfNewDay();
    }
    ~CardsFixture() override { engine::Device::SetNetworkReachable(std::nullopt); }

    GameDatas& datas() { return ApplicationManager::datas(); }
    GameSettings& game() { return ApplicationManager::config().game; }
    void Seconds(double seconds) { run.RunFrames(static_cast<std::int64_t>(seconds * 60.0 + 0.5)); }

    /// The centre of `object`'s rectangle in window pixels (origin top left) after the last layout.
    glm::vec2 CentreOf(engine::Object& object) {
        engine::ui::UiSystem::Of(scene).Layout();
        const glm::vec2 c = object.GetComponent<engine::ui::RectTransform>()->rect().center();
        return {c.x, 1080.0f - c.y};
    }
    void Tap(engine::Object& object) {
        const glm::vec2 at = CentreOf(object);
        engine::TouchInput::Of(scene).PointerDown(at);
        run.Frame();
        engine::TouchInput::Of(scene).PointerUp(at);
        run.Frame();
    }

    TempDataFolder folder;
    engine::Scene scene;
    engine::HeadlessRunner run{scene};
    MainSceneUIManager* manager = nullptr;
};

}  // namespace Tarvo::Fixtures
