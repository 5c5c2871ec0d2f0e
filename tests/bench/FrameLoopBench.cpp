// Frame-loop overhead: 10,000 objects, each with one component whose steps do nothing.
#include <benchmark/benchmark.h>

#include "SandboxScenes.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"

namespace {

void BM_FrameLoopIdleObjects(benchmark::State& state) {
    engine::Scene scene;
    sandbox::BuildIdleObjects(scene, static_cast<int>(state.range(0)));
    engine::HeadlessRunner run(scene);
    run.RunFrames(10);  // every Start done
    for (auto _ : state) run.Frame();
    // Counts one item per object and frame, so the report shows objects per second: 100 iterations
    // with 10000 objects make 1,000,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameLoopIdleObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroyObjects(benchmark::State& state) {
    engine::Scene scene;
    engine::HeadlessRunner run(scene);
    // The frame is timed together with the 1000 creations and destructions, so work the engine
    // puts off until a frame is counted too.
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) scene.CreateObject("Temporary").Destroy();
        run.Frame();
    }
}
BENCHMARK(BM_CreateAndDestroyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
