// GarageFixture: the main scene's views over an application on the fixture catalogue with real models, ready.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Core/ApplicationManager.h"
#include "FixtureCatalogue.h"
#include "Services/ServiceSettings.h"
#include "TempDataFolder.h"
#include "UI/CarPreview.h"
#include "UI/MainSceneUI.h"
#include "UI/MainSceneUIManager.h"
#include "UI/Panels/GarageBtn.h"
#include "UI/Panels/GaragePanel.h"
#include "UI/PushButton.h"
#include "Vehicle/Models/VehicleContent.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo::Fixtures {

class GarageFixture : public ::testing::Test {
protected:
    /// `edit` changes the catalogue before the application takes it.
    template <class Edit>
    void Launch(Edit edit) {
        RegisterVehicleContent();
        auto config = std::make_shared<GameConfig>();
        Configure(*config);
        config->game.softGainByMoneyRV = 300;
        auto assets = std::make_shared<GameAssets>(Catalogue());
        UseRegisteredModels(*assets);
        edit(*assets);
        ServiceSettings services;
        services.geolocationUrl = "http://127.0.0.1:1/json";  // closed: no wait on the network
        services.geolocationTimeout = 0.5f;
        scene.CreateObject("Application").AddComponent<ApplicationManager>(config, assets, services);
        engine::ui::UiSystem::Of(scene).SetViewport({1920, 1080});
        manager = &MainSceneUI::Build(scene.CreateObject("Root"));
        run.RunFrames(2);
        ASSERT_TRUE(run.RunUntil([] { return ApplicationManager::config().isInitialized; }, 600));
    }
    void Launch() {
        Launch([](GameAssets&) {});
    }
    GameDatas& datas() { return ApplicationManager::datas(); }

    /// Opens the garage and runs past its slides.
    GaragePanel& Open() {
        GaragePanel& panel = *manager->OpenPanel<GaragePanel>();
        run.RunFrames(50);
        return panel;
    }
    GarageBtn& Button(GaragePanel& panel, int index) {
        return *panel.garageBtns()[static_cast<std::size_t>(index)];
    }
    CarPreview& preview() { return *manager->GetPanel<GaragePanel>()->m_carPreview; }
    /// The button's click, as a tap delivers it.
    void Click(const engine::Ref<PushButton>& button) {
        button->Click();
        run.RunFrames(1);
    }

    TempDataFolder folder;
    engine::Scene scene;
    engine::HeadlessRunner run{scene};
    MainSceneUIManager* manager = nullptr;
};

}  // namespace Tarvo::Fixtures
