// Renderer cost of a busy frame: 200 meshes, 4 trails, 500 particles.
#include <benchmark/benchmark.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

using namespace engine;

// Both benchmarks draw this scene, so their figures describe the same content. The meshes fill a
// grid of 20 columns and 10 rows, two units apart: index 47 is column 7 of row 2 and lands at x =
// 7 * 2 - 20 = -6, y = 2 * 2 - 10 = -6.
void BuildBusyScene(Scene& scene) {
    scene.CreateObject("Camera").transform().SetPosition({0, 0, -30});
    scene.Find("Camera")->AddComponent<Camera>();
    // The 200 objects share two meshes and two materials. Boxes take one material and prisms two,
    // which makes 300 material slots in all.
    auto box = MeshFactory::Box({1, 1, 1});
    auto prism = MeshFactory::Prism(8, 0.6f, 0.5f);
    auto paint = std::make_shared<Material>();
    auto cap = std::make_shared<Material>(MaterialDef{.color = {0.3f, 0.3f, 0.3f, 1}});
    for (int i = 0; i < 200; ++i) {
        Object& o = scene.CreateObject("Mesh");
        o.transform().SetPosition({static_cast<float>(i % 20) * 2 - 20, static_cast<float>(i / 20) * 2 - 10, 0});
        if (i % 2 == 0) {
            o.AddComponent<MeshRenderer>(box, std::vector<std::shared_ptr<Material>>{paint});
        } else {
            o.AddComponent<MeshRenderer>(prism, std::vector<std::shared_ptr<Material>>{paint, cap});
        }
    }
    for (int i = 0; i < 4; ++i) {
        Object& o = scene.CreateObject("Trail");
        // A minimum distance of zero keeps closely spaced samples from being dropped, and the
        // sample times end at 5.9, well inside the trail's time of 10.
        auto& t = o.AddComponent<TrailRenderer>(TrailDef{.time = 10.0f, .minVertexDistance = 0.0f});
        for (int p = 0; p < 60; ++p) {
            o.transform().SetPosition({static_cast<float>(p) * 0.3f - 9, static_cast<float>(i) * 3 - 4, -1});
            t.Sample(static_cast<float>(p) * 0.1f);
        }
    }
    for (int i = 0; i < 5; ++i) {
        // Particles that do not move and live for a million seconds keep the count at 500 however
        // many iterations run.
        auto& p = scene.CreateObject("Particles").AddComponent<ParticleSystem>(
            ParticleSystemDef{.playOnAwake = false, .lifetimeMin = 1e6f, .lifetimeMax = 1e6f, .speedMin = 0, .speedMax = 0});
        p.transform().SetPosition({static_cast<float>(i) * 4 - 8, 0, -2});
        p.Emit(100);
    }
}

/// Our CPU work alone: collection, sorting, trail, particle and text geometry, with the null backend.
void BM_RenderFrameNull(benchmark::State& state) {
    Scene scene;
    auto& renderer = scene.AddSystem<Renderer>(scene, RendererDef{.headless = true});
    BuildBusyScene(scene);
    // One whole frame runs before the timing, so that start-up work stays out of the result. The
    // loop then renders without updating, which leaves the scene the same for each iteration.
    FrameLoop(scene).Frame(1.0 / 60.0);
    for (auto _ : state) renderer.Render(0.0f);
    state.counters["drawItems"] = renderer.stats().drawItems;
}
BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMillisecond);

/// The same frame submitted to GL on Mesa's software renderer offscreen. The timed part is building the frame
/// and issuing the GL calls; glFinish (the rasteriser's own work) runs outside the timing.
void BM_RenderFrameGlSubmit(benchmark::State& state) {
    Window window;
    if (!window.Open({.width = 640, .height = 360, .resizable = false, .vsync = false, .offscreen = true}) ||
        GraphicsContext::Current() == nullptr) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Scene scene;
    auto& renderer = scene.AddSystem<Renderer>(scene, RendererDef{.window = &window});
    BuildBusyScene(scene);
    FrameLoop(scene).Frame(1.0 / 60.0);
    // Drains the GL work of the warm-up frame, so the first timed submission does not wait for it.
    // The Finish in the loop does the same between iterations.
    renderer.Finish();
    for (auto _ : state) {
        renderer.Render(0.0f);
        state.PauseTiming();
        renderer.Finish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenderFrameGlSubmit)->Unit(benchmark::kMillisecond);

}  // namespace
