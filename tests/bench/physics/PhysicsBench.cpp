// Physics step cost: four cars (three bodies each) on a 2,000-point chain ground, 90 steps per simulated
// second.
#include <benchmark/benchmark.h>

#include <memory>

#include "SandboxScenes.h"
#include "engine/core/Scene.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kStep = 1.0f / 90.0f;
// The cars reach the end of the ground after about a minute: start again well before.
constexpr int kStepsPerScene = 3600;

std::unique_ptr<engine::Scene> Convoy() {
    auto scene = std::make_unique<engine::Scene>();
    sandbox::FindScene("chain-ground-convoy")->build(*scene);
    scene->RunStarts();
    return scene;
}

/// One physics step as the frame loop runs it: the components' FixedUpdate (throttle), then the world's step.
void BM_ConvoyStep(benchmark::State& state) {
    auto scene = Convoy();
    int steps = 0;
    for (auto _ : state) {
        if (++steps == kStepsPerScene) {
            state.PauseTiming();
            scene.reset();
            scene = Convoy();
            steps = 0;
            state.ResumeTiming();
        }
        scene->RunFixedUpdate();
        engine::PhysicsWorld::Of(*scene).FixedStep(kStep);
    }
    state.counters["realtime_factor"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(kStep), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConvoyStep)->Unit(benchmark::kMicrosecond);

/// Building the 2,000-point chain and the first step after it, with and without Prewarm at build time.
void BM_ChainFirstStep(benchmark::State& state) {
    const bool prewarm = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<engine::Scene>();
        sandbox::FindScene("chain-ground")->build(*scene);  // prewarms
        engine::PhysicsWorld& world = engine::PhysicsWorld::Of(*scene);
        // A second chain, built the way a level is: the one whose broad phase the first step would pay for.
        engine::Object& extra = scene->CreateObject("Extra");
        std::vector<glm::vec2> points;
        for (int i = 0; i < 2000; ++i)
            points.push_back({static_cast<float>(i) * 0.5f, -50.0f - static_cast<float>(i % 2)});
        points.push_back({999.5f, -80.0f});
        points.push_back({0.0f, -80.0f});
        extra.AddComponent<engine::ChainCollider>(std::move(points), true);
        if (prewarm) world.Prewarm();
        state.ResumeTiming();
        world.FixedStep(kStep);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
// Fixed iterations: each one builds a scene outside the timing, which would otherwise take minutes.
BENCHMARK(BM_ChainFirstStep)->Arg(0)->Arg(1)->Iterations(40)->Unit(benchmark::kMicrosecond);

}  // namespace
