// BootedGame: the game booted headless on the shipped content to its main menu, for benchmarks of its screens.
#pragma once

#include <benchmark/benchmark.h>

#include "Core/GameBoot.h"
#include "Script/ScriptFinder.h"
#include "TempDataFolder.h"
#include "UI/AUIManager.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo::Bench {

struct BootedGame {
    BootedGame() {
        GameBoot::Content content;
        if (!GameBoot::LoadContent(content).ok()) return;
        content.services.geolocationUrl = "http://127.0.0.1:1/json";  // no network
        GameBoot::RegisterScenes(content);
        engine::ui::UiSystem::Of(scene).SetViewport({1920, 1080});
        if (!engine::SceneLoader::Of(scene).Load("Boot")) return;
        run.RunUntil([this] { return Manager() != nullptr && Manager()->CurrentPanelName() == "MainPanel"; }, 1200);
        run.RunFrames(240);  // past the menu's sequence
        if (AUIManager* m = Manager()) m->CloseActivePopup(true);
    }
    AUIManager* Manager() {
        engine::Object* holder = ScriptFinder::Find(scene, "UIManager").object;
        return holder != nullptr ? holder->GetComponent<AUIManager>() : nullptr;
    }
    /// One frame and what drawing it asks of the UI (no GL).
    void Frame() {
        run.Frame();
        list.Clear();
        engine::ui::UiSystem::Of(scene).Draw(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }

    Fixtures::TempDataFolder data;
    engine::Scene scene;
    engine::HeadlessRunner run{scene};
    engine::DrawList list;
};

}  // namespace Tarvo::Bench
