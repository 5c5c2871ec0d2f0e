// UiFixture: a scene with the main scene's views and UI manager, stepped at 60 Hz, touched in window pixels.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "TempDataFolder.h"
#include "UI/MainSceneUI.h"
#include "UI/MainSceneUIManager.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo::Fixtures {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::ui::UiSystem::Of(scene).SetViewport({1920, 1080});
        manager = &MainSceneUI::Build(scene.CreateObject("Root"));
        runner.Frame();
    }

    /// The centre of `object`'s rectangle in window pixels (origin top left) after the last layout.
    glm::vec2 CentreOf(engine::Object& object) {
        engine::ui::UiSystem::Of(scene).Layout();
        const glm::vec2 c = object.GetComponent<engine::ui::RectTransform>()->rect().center();
        return {c.x, 1080.0f - c.y};
    }
    void Press(engine::Object& object) {
        engine::TouchInput::Of(scene).PointerDown(CentreOf(object));
        runner.Frame();
    }
    void Release(engine::Object& object) {
        engine::TouchInput::Of(scene).PointerUp(CentreOf(object));
        runner.Frame();
    }
    void Tap(engine::Object& object) {
        Press(object);
        Release(object);
    }

    TempDataFolder data;  // clicks log analytics lines
    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
    MainSceneUIManager* manager = nullptr;
};

}  // namespace Tarvo::Fixtures
