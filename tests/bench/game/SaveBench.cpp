// The cost of one save: a changed record written to "product.sav" (stream, JSON, crash-safe write) and the
// preference keys; and the in-memory part alone.
#include <benchmark/benchmark.h>

#include "Core/GameDatas.h"
#include "Core/SaveFile.h"
#include "FixtureCatalogue.h"
#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {

/// A record a player has after some weeks: long lists, big balances.
void FillProgress(Tarvo::GameDatas& datas) {
    datas.SetSoftCurrency(18'000'000'000ULL);
    datas.SetPlayerName("Player with a long name");
    datas.SetUnlockedBodies({0, 1, 3});
    datas.SetNationsDefeated({0, 1, 2, 3, 4, 5, 6, 7});
    datas.SetCarLevels({2, 2, 1});
}

void BM_SaveDatas(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Tarvo::Fixtures::TempDataFolder folder;
    const Tarvo::GameAssets assets = Tarvo::Fixtures::Catalogue();
    Tarvo::GameConfig config;
    engine::PreferenceStore preferences(folder.path() / "prefs.json");
    Tarvo::GameDatas datas(assets, config, preferences);
    datas.LoadDatas();
    FillProgress(datas);
    for (auto _ : state) {
        datas.SetSoftCurrency(datas.softCurrency() + 1);
        datas.SaveDatas();
    }
}
BENCHMARK(BM_SaveDatas)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EncodeRecord(benchmark::State& state) {
    Tarvo::SavedDatas record;
    record.softCurrency = 18'000'000'000ULL;
    record.UpdateSaveDatas(3);
    for (auto _ : state) benchmark::DoNotOptimize(Tarvo::SaveFile::Write(record.ToJson()));
}
BENCHMARK(BM_EncodeRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
