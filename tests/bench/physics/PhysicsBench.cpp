// Physics step cost: four cars (three bodies each) on a 2,000-point chain ground, 90 steps per simulated
// second.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "SandboxScenes.h"
#include "engine/core/Scene.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/Physics.h"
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

/// A frame's tyre probes of four cars: eight fans of 20 rays from 0.35 m out to 0.55 m, each around a wheel
/// standing on the convoy's chain ground (its cars in the tree too), cast one by one (0) or as one batch a
/// fan (1). The fans move along the ground from frame to frame.
void BM_TyreProbes(benchmark::State& state) {
    const bool batched = state.range(0) != 0;
    auto scene = Convoy();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(*scene);
    for (int i = 0; i < 90; ++i) world.FixedStep(kStep);
    constexpr std::uint32_t kGround = 1u << engine::Physics::kTerrainLayer;
    std::vector<glm::vec2> wheels;
    for (float x = 3.0f; x < 400.0f; x += 0.7f) {
        if (const auto hit = world.Raycast({x, 50.0f}, {0.0f, -1.0f}, 200.0f, kGround))
            wheels.push_back(hit->point + glm::vec2(0.0f, 0.45f));
    }
    std::array<engine::RaySegment, 20> fan;
    std::array<std::optional<engine::RaycastHit>, 20> hits;
    std::size_t next = 0;
    int found = 0;
    for (auto _ : state) {
        for (int tyre = 0; tyre < 8; ++tyre) {
            const glm::vec2 centre = wheels[next];
            next = (next + 1) % wheels.size();
            for (std::size_t k = 0; k < fan.size(); ++k) {
                const float a =
                    (static_cast<float>(next) * 37.0f + static_cast<float>(k) * 18.0f) * 0.0174533f;
                const glm::vec2 d{-std::sin(a), std::cos(a)};
                fan[k] = {centre + d * 0.35f, d, 0.2f};
            }
            if (batched) {
                world.RaycastBatch(fan, hits, kGround);
            } else {
                for (std::size_t k = 0; k < fan.size(); ++k)
                    hits[k] = world.Raycast(fan[k].origin, fan[k].direction, fan[k].distance, kGround);
            }
            for (const auto& hit : hits) found += hit ? 1 : 0;
        }
        world.BeginFrame();  // the debug draw keeps a frame's rays
    }
    state.counters["hits_per_fan"] =
        static_cast<double>(found) / (8.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TyreProbes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
