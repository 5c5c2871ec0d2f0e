// The garage on the shipped catalogue: its first opening (the car buttons and their icons, the preview's
// picture and models) and a frame with the preview turning, the renderer's own work included (its null form:
// no GL).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "Core/GameBoot.h"
#include "Core/GameDatas.h"
#include "TempDataFolder.h"
#include "UI/CarPreview.h"
#include "UI/MainSceneUI.h"
#include "UI/MainSceneUIManager.h"
#include "UI/Panels/GaragePanel.h"
#include "UI/SpriteLibrary.h"
#include "World/GameServices.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace {

using Tarvo::GameServices;

/// The shipped content and a fresh player's data behind the game's services, for the life of one benchmark.
struct ShippedGarage {
    ShippedGarage() {
        Tarvo::GameBoot::LoadContent(content);
        datas = std::make_unique<Tarvo::GameDatas>(*content.assets, *content.config, preferences);
        auto& services = GameServices::Current();
        services.config = content.config.get();
        services.assets = content.assets.get();
        services.datas = datas.get();
    }
    ~ShippedGarage() { GameServices::Current() = GameServices{}; }

    Tarvo::Fixtures::TempDataFolder folder;
    Tarvo::GameBoot::Content content;
    engine::PreferenceStore preferences{folder.path() / "prefs.json"};
    std::unique_ptr<Tarvo::GameDatas> datas;
};

/// The main scene's views with a screen camera and the renderer (its null form without `window`), started and
/// waiting in the menu.
struct MenuScene {
    explicit MenuScene(engine::Window* window = nullptr) {
        scene.AddSystem<engine::Renderer>(
            scene,
            engine::RendererDef{.window = window, .viewport = {2400, 1080}, .headless = window == nullptr});
        engine::ui::UiSystem::Of(scene).SetViewport({2400, 1080});
        scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
        manager = &Tarvo::MainSceneUI::Build(scene.CreateObject("Root"));
        run.RunFrames(2);
    }
    engine::Scene scene;
    engine::HeadlessRunner run{scene};
    Tarvo::MainSceneUIManager* manager = nullptr;
};

/// A 2400x1080 offscreen window with its GL context; without one the benchmark is skipped.
bool OpenScreen(engine::Window& window, benchmark::State& state) {
    if (window.Open({.width = 2400, .height = 1080, .resizable = false, .vsync = false, .offscreen = true}) &&
        engine::GraphicsContext::Current() != nullptr) {
        return true;
    }
    state.SkipWithError("no offscreen GL context");
    return false;
}

/// From the tap to the first frame shown: the panel wakes (six buttons with their icons), shows the preview
/// (its picture made, the equipped car, wheels and flag mounted) and builds its page.
void BM_OpenGarage(benchmark::State& state) {
    const ShippedGarage shipped;
    std::size_t buttons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<MenuScene> menu(std::in_place);
        state.ResumeTiming();
        Tarvo::GaragePanel* garage = menu->manager->OpenPanel<Tarvo::GaragePanel>();
        menu->run.Frame();
        state.PauseTiming();
        buttons = garage->garageBtns().size();
        menu.reset();
        state.ResumeTiming();
    }
    state.counters["buttons"] = static_cast<double>(buttons);
}
BENCHMARK(BM_OpenGarage)->Unit(benchmark::kMillisecond);

/// The same drawn through GL on a 2400x1080 offscreen window (Mesa's software rasteriser), the icons made
/// ahead as the game makes them at boot, until the first frame's pixels are done.
void BM_OpenGarageDrawn(benchmark::State& state) {
    const ShippedGarage shipped;
    engine::Window window;
    if (!OpenScreen(window, state)) return;
    Tarvo::SpriteLibrary::MakePending(std::chrono::hours(1));
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<MenuScene> menu(std::in_place, &window);
        engine::Renderer::Of(menu->scene)->Finish();
        state.ResumeTiming();
        menu->manager->OpenPanel<Tarvo::GaragePanel>();
        menu->run.Frame();
        engine::Renderer::Of(menu->scene)->Finish();
        state.PauseTiming();
        menu.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenGarageDrawn)->Unit(benchmark::kMillisecond);

/// A drawn frame, pixels done: the menu (argument 0), the open garage with the preview turning (1), and the
/// garage with the preview hidden (2): what the preview's camera and picture add.
void BM_FrameDrawn(benchmark::State& state) {
    const ShippedGarage shipped;
    engine::Window window;
    if (!OpenScreen(window, state)) return;
    MenuScene menu(&window);
    if (state.range(0) >= 1) menu.manager->OpenPanel<Tarvo::GaragePanel>();
    menu.run.RunFrames(30);
    if (state.range(0) == 2) menu.manager->GetPanel<Tarvo::GaragePanel>()->m_carPreview->HidePreview();
    menu.run.RunFrames(30);
    engine::Renderer& renderer = *engine::Renderer::Of(menu.scene);
    for (auto _ : state) {
        menu.run.Frame();
        renderer.Finish();
    }
}
BENCHMARK(BM_FrameDrawn)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

/// A frame of the open garage with the preview turning: update, tweens, layout, and the renderer's frames for
/// the preview's camera and the screen (the UI's draw list goes into the screen's overlay).
void BM_GarageFrame(benchmark::State& state) {
    const ShippedGarage shipped;
    MenuScene menu;
    menu.manager->OpenPanel<Tarvo::GaragePanel>();
    menu.run.RunFrames(60);
    for (auto _ : state) menu.run.Frame();
    const engine::Renderer& renderer = *engine::Renderer::Of(menu.scene);
    state.counters["widgets"] = static_cast<double>(engine::ui::UiSystem::Of(menu.scene).Layout().size());
    state.counters["items"] = static_cast<double>(renderer.stats().drawItems);
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
