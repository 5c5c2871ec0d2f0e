// A UI frame of the game's own screens, without GL: updates, tweens, layout and the draw list.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "Core/ApplicationManager.h"
#include "Core/ContentLoader.h"
#include "SandboxScenes.h"
#include "UI/MainSceneUI.h"
#include "UI/MainSceneUIManager.h"
#include "UI/Map/WorldMap.h"
#include "UI/MoneyTopCanvas.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Popups/SettingsPopup.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

/// `recount`: raise a large gain every second of frames, so the money counters count through the measurement.
void RunUiFrames(benchmark::State& state, engine::Scene& scene, engine::HeadlessRunner& run, bool recount) {
    engine::ui::UiSystem& ui = engine::ui::UiSystem::Of(scene);
    engine::DrawList list;
    std::uint64_t frame = 0;
    for (auto _ : state) {
        if (recount && frame++ % 60 == 0) Tarvo::ApplicationManager::onCoinsChange.Raise(1000, 1000000000);
        run.Frame();
        list.Clear();
        ui.Draw(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["widgets"] = static_cast<double>(ui.Layout().size());
}

/// The look's sandbox screen: every button state with its idle loops, the animation components, and the money
/// overlay counting.
void BM_UiLookScreen(benchmark::State& state) {
    engine::Scene scene;
    engine::ui::UiSystem::Of(scene).SetViewport({1920, 1080});
    sandbox::FindScene("ui-look")->build(scene);
    engine::HeadlessRunner run(scene);
    run.RunFrames(60);
    RunUiFrames(state, scene, run, true);
}
BENCHMARK(BM_UiLookScreen)->Unit(benchmark::kMicrosecond);

/// The main scene's views with the main panel, a popup over it and the money overlay shown: what a menu frame
/// costs on top of the race.
void BM_MainSceneMenuFrame(benchmark::State& state) {
    engine::Scene scene;
    engine::ui::UiSystem::Of(scene).SetViewport({2400, 1080});
    Tarvo::MainSceneUIManager& manager = Tarvo::MainSceneUI::Build(scene.CreateObject("Root"));
    engine::HeadlessRunner run(scene);
    run.Frame();
    manager.OpenPanel<Tarvo::MainPanel>();
    manager.OpenPopup<Tarvo::SettingsPopup>();
    manager.ShowTopCanvas<Tarvo::MoneyTopCanvas>();
    run.RunFrames(60);
    RunUiFrames(state, scene, run, true);
}
BENCHMARK(BM_MainSceneMenuFrame)->Unit(benchmark::kMicrosecond);

/// The tournament map of the shipped catalogue (sea, continents, 16 territories with flags), zoomed in on a nation
/// as the map frames it, its scale easing: the drawing the tournament screens add to a UI frame.
void BM_WorldMapFrame(benchmark::State& state) {
    Tarvo::GameAssets assets;
    if (!Tarvo::ContentLoader::LoadCatalogue(Tarvo::ContentLoader::kCatalogueName, assets).ok()) {
        state.SkipWithError("no catalogue");
        return;
    }
    engine::Scene scene;
    engine::ui::UiSystem::Of(scene).SetViewport({2400, 1080});
    engine::Object& root = scene.CreateObject("Canvas");
    root.AddComponent<engine::ui::Canvas>();
    root.AddComponent<engine::ui::RectTransform>();
    std::vector<Tarvo::WorldMap::Territory> territories;
    engine::Object& map = Tarvo::WorldMap::Build(root, assets.listNationInfos, territories);
    const Tarvo::NationInfo& framed = assets.listNationInfos[4];
    map.GetComponent<engine::ui::RectTransform>()->anchoredPosition = framed.zoomOffset;
    engine::HeadlessRunner run(scene);
    run.RunFrames(2);
    engine::ui::UiSystem& ui = engine::ui::UiSystem::Of(scene);
    engine::DrawList list;
    std::uint64_t frame = 0;
    for (auto _ : state) {
        // A scale that changes every frame, as while the map eases.
        map.transform().SetLocalScale(glm::vec3(framed.zoomLvl * (0.9f + 0.001f * static_cast<float>(frame++ % 100))));
        run.Frame();
        list.Clear();
        ui.Draw(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["widgets"] = static_cast<double>(ui.Layout().size());
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_WorldMapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
