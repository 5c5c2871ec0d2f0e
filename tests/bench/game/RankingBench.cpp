// The world ranking over the booted game on the shipped content: its opening (the column's 40 rows made and
// filled, the first frame with its layout and draw list), and a frame of the climb (the column scrolling under the
// lifted row, the counts, the haptic ticks).
#include <benchmark/benchmark.h>

#include "BootedGame.h"
#include "Core/ApplicationManager.h"
#include "Core/GameDatas.h"
#include "UI/Panels/Leaderboard.h"
#include "UI/Panels/LeaderboardPanel.h"
#include "UI/Panels/LeaderboardProfile.h"
#include "UI/Panels/MainPanel.h"

namespace {

using Tarvo::Bench::BootedGame;

/// Every showing climbs: each starts again from the first showing's rank, with its full column.
void FirstShowing() { Tarvo::ApplicationManager::datas().SetPlayerLeaderboardRank(15000); }

void BM_OpenLeaderboard(benchmark::State& state) {
    BootedGame game;
    Tarvo::AUIManager* manager = game.Manager();
    if (manager == nullptr) {
        state.SkipWithError("the game did not boot to its menu");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        Tarvo::LeaderboardPanel* panel = manager->OpenPanel<Tarvo::LeaderboardPanel>();
        game.Frame();
        state.PauseTiming();
        rows = panel->m_leaderboard->rows().size();
        manager->OpenPanel<Tarvo::MainPanel>();
        game.Frame();
        manager->CloseActivePopup(true);
        FirstShowing();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenLeaderboard)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LeaderboardClimbFrame(benchmark::State& state) {
    BootedGame game;
    Tarvo::AUIManager* manager = game.Manager();
    if (manager == nullptr) {
        state.SkipWithError("the game did not boot to its menu");
        return;
    }
    Tarvo::Leaderboard* board = nullptr;
    for (auto _ : state) {
        // A showing climbs for 2 s: the frames measured are all frames of a climb.
        if (board == nullptr || !board->vibrationLayoutActivate) {
            state.PauseTiming();
            manager->OpenPanel<Tarvo::MainPanel>();
            FirstShowing();
            board = manager->OpenPanel<Tarvo::LeaderboardPanel>()->m_leaderboard.get();
            game.run.RunUntil([board] { return board->vibrationLayoutActivate; }, 600);
            state.ResumeTiming();
        }
        game.Frame();
    }
}
BENCHMARK(BM_LeaderboardClimbFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
