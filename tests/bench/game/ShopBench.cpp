// Opening the shop over the booted game on the shipped content: the panel's showing, its page of item buttons with
// their icons, and the first frame with its layout and draw list; and turning to another tab.
#include <benchmark/benchmark.h>

#include "Core/GameBoot.h"
#include "Script/ScriptFinder.h"
#include "TempDataFolder.h"
#include "UI/AUIManager.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Panels/ShopPanel.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiSystem.h"

namespace {

/// The game booted headless to its main menu.
struct BootedGame {
    BootedGame() {
        Tarvo::GameBoot::Content content;
        if (!Tarvo::GameBoot::LoadContent(content).ok()) return;
        content.services.geolocationUrl = "http://127.0.0.1:1/json";  // no network
        Tarvo::GameBoot::RegisterScenes(content);
        engine::ui::UiSystem::Of(scene).SetViewport({1920, 1080});
        if (!engine::SceneLoader::Of(scene).Load("Boot")) return;
        run.RunUntil([this] { return Manager() != nullptr && Manager()->CurrentPanelName() == "MainPanel"; }, 1200);
        run.RunFrames(240);  // past the menu's sequence
        if (Tarvo::AUIManager* m = Manager()) m->CloseActivePopup(true);
    }
    Tarvo::AUIManager* Manager() {
        engine::Object* holder = Tarvo::ScriptFinder::Find(scene, "UIManager").object;
        return holder != nullptr ? holder->GetComponent<Tarvo::AUIManager>() : nullptr;
    }
    /// One frame and what drawing it asks of the UI (no GL).
    void Frame() {
        run.Frame();
        list.Clear();
        engine::ui::UiSystem::Of(scene).Draw(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }

    Tarvo::Fixtures::TempDataFolder data;
    engine::Scene scene;
    engine::HeadlessRunner run{scene};
    engine::DrawList list;
};

void BM_OpenShop(benchmark::State& state) {
    BootedGame game;
    Tarvo::AUIManager* manager = game.Manager();
    if (manager == nullptr) {
        state.SkipWithError("the game did not boot to its menu");
        return;
    }
    std::size_t buttons = 0;
    for (auto _ : state) {
        Tarvo::ShopPanel* shop = manager->OpenPanel<Tarvo::ShopPanel>();
        game.Frame();
        state.PauseTiming();
        buttons = shop->m_skinBtns.size();
        manager->OpenPanel<Tarvo::MainPanel>();
        game.Frame();
        manager->CloseActivePopup(true);
        state.ResumeTiming();
    }
    state.counters["buttons"] = static_cast<double>(buttons);
    state.counters["widgets"] = static_cast<double>(engine::ui::UiSystem::Of(game.scene).Layout().size());
}
BENCHMARK(BM_OpenShop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ShopTurnToAnotherTab(benchmark::State& state) {
    BootedGame game;
    Tarvo::AUIManager* manager = game.Manager();
    Tarvo::ShopPanel* shop = manager != nullptr ? manager->OpenPanel<Tarvo::ShopPanel>() : nullptr;
    if (shop == nullptr) {
        state.SkipWithError("the game did not boot to its menu");
        return;
    }
    game.run.RunFrames(60);
    int tab = 0;
    for (auto _ : state) {
        tab = (tab + 1) % 3;
        shop->SelectTab(tab);
        game.Frame();
    }
}
BENCHMARK(BM_ShopTurnToAnotherTab)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
