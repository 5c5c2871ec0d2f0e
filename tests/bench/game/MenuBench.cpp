// A main-menu frame without GL: the shipped game booted headless to its menu over the next level, with the menu's
// animations running (the start pulse, the blinking world slot, the buttons' idle loops, the nameplate over the
// car, and in the last case the garage unlock sequence played again and again): the frame's update, tweens,
// routines, layout and the canvases' draw list.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "Core/ApplicationManager.h"
#include "Core/GameBoot.h"
#include "Core/GameDatas.h"
#include "Core/MainSceneManager.h"
#include "TempDataFolder.h"
#include "UI/AUIManager.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Panels/ShopPanel.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/platform/Device.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiSystem.h"

namespace {

using Tarvo::ApplicationManager;

enum class Save { Fresh, Unlocked, GarageUnlocking };

/// The menu of the game's main scene, or nullptr when the game did not get there.
Tarvo::AUIManager* BootToMenu(engine::Scene& scene, engine::HeadlessRunner& run) {
    Tarvo::GameBoot::Content content;
    if (!Tarvo::GameBoot::LoadContent(content).ok()) return nullptr;
    content.services.geolocationUrl = "http://127.0.0.1:1/json";  // closed: no wait on the network
    content.services.geolocationTimeout = 0.2f;
    Tarvo::GameBoot::RegisterScenes(content);
    engine::ui::UiSystem::Of(scene).SetViewport({2400, 1080});
    if (!engine::SceneLoader::Of(scene).Load("Boot")) return nullptr;
    Tarvo::AUIManager* manager = nullptr;
    run.RunUntil(
        [&] {
            engine::Object* holder = scene.Find("MainSceneManager");
            auto* main = holder != nullptr ? holder->GetComponent<Tarvo::MainSceneManager>() : nullptr;
            manager = main != nullptr ? main->uiManager.get() : nullptr;
            return manager != nullptr && manager->CurrentPanelName() == "MainPanel";
        },
        60 * 30);
    return manager != nullptr && manager->CurrentPanelName() == "MainPanel" ? manager : nullptr;
}

void Prepare(Save save) {
    Tarvo::GameDatas& datas = ApplicationManager::datas();
    const auto& game = ApplicationManager::config().game;
    if (save == Save::Fresh) return;
    datas.SetPlayerRank(static_cast<std::uint64_t>(game.rankToUnlockTournament));
    datas.SetSoftCurrency(10'000'000);  // every badge up
    datas.SetTournamentIsUnlocked(true);
    datas.SetGarageIsUnlocked(save == Save::Unlocked);
}

void BM_MainMenuFrame(benchmark::State& state) {
    const auto save = static_cast<Save>(state.range(0));
    Tarvo::Fixtures::TempDataFolder folder;
    engine::Device::SetNetworkReachable(true);
    engine::Scene scene;
    engine::HeadlessRunner run(scene);
    Tarvo::AUIManager* manager = BootToMenu(scene, run);
    if (manager == nullptr) {
        state.SkipWithError("the game did not reach its main menu");
        return;
    }
    Prepare(save);
    manager->OpenPanel<Tarvo::ShopPanel>();
    manager->OpenPanel<Tarvo::MainPanel>();
    run.RunFrames(60);  // past the slides in
    engine::ui::UiSystem& ui = engine::ui::UiSystem::Of(scene);
    engine::DrawList list;
    std::uint64_t frame = 0;
    for (auto _ : state) {
        // The unlock sequence lasts about 4 s and ends in its popup: start it over.
        if (save == Save::GarageUnlocking && ++frame % 240 == 0) {
            state.PauseTiming();
            manager->CloseActivePopup(true);
            Prepare(save);
            manager->OpenPanel<Tarvo::ShopPanel>();
            manager->OpenPanel<Tarvo::MainPanel>();
            state.ResumeTiming();
        }
        run.Frame();
        list.Clear();
        ui.Draw(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["widgets"] = static_cast<double>(ui.Layout().size());
    engine::Device::SetNetworkReachable(std::nullopt);
}
BENCHMARK(BM_MainMenuFrame)
    ->ArgName("save")  // 0 fresh, 1 garage and tournaments open with their badges, 2 the garage unlocking
    ->Arg(static_cast<int>(Save::Fresh))
    ->Arg(static_cast<int>(Save::Unlocked))
    ->Arg(static_cast<int>(Save::GarageUnlocking))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
