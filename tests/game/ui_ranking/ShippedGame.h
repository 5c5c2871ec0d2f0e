// ShippedGame: the shipped game booted headless to its main menu, in a fresh data folder, stepped at 60 Hz.
#pragma once

#include <gtest/gtest.h>

#include "Core/ApplicationManager.h"
#include "Core/GameBoot.h"
#include "Core/GameManager.h"
#include "TempDataFolder.h"
#include "UI/AUIManager.h"
#include "UI/Panels/MainPanel.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo::Fixtures {

// Loads the content, registers its scenes, starts the boot scene and runs frames until the main
// menu is up, so that a test body begins with a playable game. Tests then act through Tap or the
// panels, let time pass with Seconds, and read the results from datas().
class ShippedGame : public ::testing::Test {
protected:
    ShippedGame() {
        engine::Log::SetEcho(false);
        engine::Haptics::ClearHistory();
        GameBoot::Content content;
        const ContentResult loaded = GameBoot::LoadContent(content);
        EXPECT_TRUE(loaded.ok()) << loaded.error;
        content.services.geolocationUrl = "http://127.0.0.1:1/json";  // no network in tests
        GameBoot::RegisterScenes(content);
        engine::SceneLoader::Of(scene).Load("Boot");
        EXPECT_TRUE(run.RunUntil(
            [this] {
                // The UI manager does not exist at first, hence the null check. The menu alone is
                // not enough: the level must be there too before a test may use it.
                AUIManager* ui = Ui();
                return ui != nullptr && ui->CurrentPanelName() == "MainPanel" && GameManager::currentLevel() != nullptr;
            },
            600));
    }
    ~ShippedGame() override { engine::Log::SetEcho(true); }

    AUIManager* Ui() const { return scene.FindObjectOfType<AUIManager>(); }
    /// A touch down and up at the centre of `widget`, through the touch input, as a finger gives it.
    void Tap(engine::Object& widget) {
        engine::ui::UiSystem& ui = engine::ui::UiSystem::Of(scene);
        // Brings the rectangles up to date, so that a widget moved since the last frame is touched
        // where it is now.
        ui.Layout();
        const glm::vec2 c = widget.GetComponent<engine::ui::RectTransform>()->rect().center();
        // The UI is 1080 units high with y upwards, touches are in pixels with y downwards. With a
        // viewport 720 pixels high a pixel is 1.5 units, so a centre at (300, 270) becomes (200,
        // 720 - 180 = 540).
        const float unitsPerPixel = 1080.0f / static_cast<float>(ui.viewport().y);
        const glm::vec2 pixels{c.x / unitsPerPixel, static_cast<float>(ui.viewport().y) - c.y / unitsPerPixel};
        engine::TouchInput::Of(scene).PointerDown(pixels);
        // The press needs a frame of its own, or down and up would fall into the same one.
        run.Frame();
        engine::TouchInput::Of(scene).PointerUp(pixels);
        run.Frame();
    }
    GameDatas& datas() { return ApplicationManager::datas(); }
    void Seconds(double seconds) { run.RunSeconds(seconds); }

    TempDataFolder folder;
    engine::Scene scene;
    engine::HeadlessRunner run{scene};
};

}  // namespace Tarvo::Fixtures
