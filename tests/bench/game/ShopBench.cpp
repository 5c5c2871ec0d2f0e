// Opening the shop over the booted game on the shipped content: the panel's showing, its page of item buttons with
// their icons, and the first frame with its layout and draw list; and turning to another tab.
#include <benchmark/benchmark.h>

#include "BootedGame.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Panels/ShopPanel.h"

namespace {

using Tarvo::Bench::BootedGame;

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
