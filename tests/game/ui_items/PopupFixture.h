// PopupFixture: the main scene's views over a running application on the fixture catalogue, touched as a finger.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "Core/ApplicationManager.h"
#include "Core/SavedDatas.h"
#include "Core/UtcClock.h"
#include "FixtureCatalogue.h"
#include "Services/ZTAnalyticsRecorder.h"
#include "TempDataFolder.h"
#include "UI/IconPainter.h"
#include "UI/MainSceneUI.h"
#include "UI/MainSceneUIManager.h"
#include "UI/PushButton.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Storage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo::Fixtures {

class PopupFixture : public ::testing::Test {
protected:
    PopupFixture() {
        UtcClock::SetOverride(UtcClock::TicksFromUnixSeconds(1'700'000'000));
        auto config = std::make_shared<GameConfig>();
        Configure(*config);
        config->game.rvIcon = std::string(IconPainter::kRewardedVideo);
        config->game.ticketIcon = std::string(IconPainter::kSkipTicket);
        ServiceSettings services;
        services.geolocationUrl = "http://127.0.0.1:1/json";  // closed: no wait on the network
        services.geolocationTimeout = 0.5f;
        scene.CreateObject("Application")
            .AddComponent<ApplicationManager>(config, std::make_shared<GameAssets>(Catalogue()), services);
        engine::ui::UiSystem::Of(scene).SetViewport({1920, 1080});
        manager = &MainSceneUI::Build(scene.CreateObject("Root"));
        run.RunFrames(2);
        EXPECT_TRUE(run.RunUntil([] { return ApplicationManager::config().isInitialized; }, 600));
    }
    ~PopupFixture() override { UtcClock::SetOverride(std::nullopt); }

    GameDatas& datas() { return ApplicationManager::datas(); }
    GameSettings& game() { return ApplicationManager::config().game; }
    void Seconds(float seconds) { run.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// Presses the centre (of the rectangle as laid out: let a popping window settle first) of `object`'s rectangle and releases it a frame later, as a finger would.
    void Tap(engine::Object& object) {
        engine::ui::UiSystem::Of(scene).Layout();
        const glm::vec2 c = object.GetComponent<engine::ui::RectTransform>()->rect().center();
        const glm::vec2 at{c.x, 1080.0f - c.y};
        engine::TouchInput::Of(scene).PointerDown(at);
        run.Frame();
        engine::TouchInput::Of(scene).PointerUp(at);
        run.Frame();
    }
    void Tap(PushButton& button) { Tap(button.object()); }

    /// The record in the save file now, as a new launch would read it.
    std::optional<SavedDatas> SaveOnDisk() const {
        const auto bytes = engine::Storage::ReadFile(SavedDatas::path());
        if (!bytes) return std::nullopt;
        return SavedDatas::FromFileBytes(*bytes).record;
    }
    int DesignEvents(const std::string& name) const {
        return static_cast<int>(std::count_if(events.events().begin(), events.events().end(), [&](const auto& e) {
            return e.category == ZTAnalyticsEvent::Category::Design && e.name == name;
        }));
    }

    TempDataFolder folder;
    ZTAnalyticsRecorder events;
    engine::Scene scene;
    engine::HeadlessRunner run{scene};
    MainSceneUIManager* manager = nullptr;
};

}  // namespace Tarvo::Fixtures
