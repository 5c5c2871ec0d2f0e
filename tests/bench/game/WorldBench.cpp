// The world's two load-time costs: building the terrain of a 2,000-subdivision course (collider, bounds,
// decoration, mesh), and loading a level end to end (instantiate, generate when random, build, place the car).
#include <benchmark/benchmark.h>

#include <memory>

#include "Core/GameDatas.h"
#include "FixtureCatalogue.h"
#include "TempDataFolder.h"
#include "Vehicle/Models/VehicleContent.h"
#include "Vehicle/PlayerCarTemplate.h"
#include "World/EnviroSpawner.h"
#include "World/Environments/EnviroAssetNames.h"
#include "World/Environments/EnviroLook.h"
#include "World/Environments/EnvironmentContent.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "World/LevelFile.h"
#include "World/WorldTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"

namespace {

using Tarvo::GameServices;

constexpr int kSubDiv = 2000;
constexpr int kTrees = 60;

/// A long authored course: smooth hills (non-zero tangents, so every sample evaluates a cubic) and a steep climb.
engine::Curve LongCourse() {
    engine::Curve curve;
    const float keys[][3] = {{0.0f, 0.0f, 0.0f},   {0.05f, 0.0f, 0.0f},  {0.12f, 0.2f, 2.0f}, {0.2f, 0.1f, -1.0f},
                             {0.3f, 0.45f, 3.0f},  {0.38f, 0.3f, 0.0f},  {0.5f, 0.6f, 1.5f}, {0.52f, 0.6f, 0.0f},
                             {0.65f, 1.1f, 4.0f},  {0.72f, 0.9f, -2.0f}, {0.85f, 1.5f, 2.5f}, {1.0f, 1.6f, 0.0f}};
    for (const auto& k : keys) curve.AddKey({.time = k[0], .value = k[1], .inTangent = k[2], .outTangent = k[2]});
    return curve;
}

/// Game data behind GameServices: the test catalogue with the registered car, paint, wheel and flag models, the seven
/// environments under the names their content registers, and a random generator as the shipped config has it.
class WorldContent {
public:
    WorldContent() {
        engine::Log::SetEcho(false);
        Tarvo::Fixtures::Configure(config);
        config.isInitialized = true;
        config.game.cohortFakeMulti = 0;
        config.randomGenerator = {.pointCount = 24, .maxDiffBetweenPoints = 120.0f};
        Tarvo::RegisterEnvironmentContent();
        Tarvo::RegisterVehicleContent();
        Tarvo::PlayerCarTemplate::Register();
        Tarvo::WorldTemplates::RegisterMissing();
        Tarvo::Fixtures::UseRegisteredModels(assets);
        assets.baseCarController = std::string(Tarvo::PlayerCarTemplate::kName);
        assets.checkpointPrefab = "Checkpoint";
        assets.diamondPrefab = "Diamond";
        assets.randomLevel = "Bench_Random";
        for (const Tarvo::EnviroLook& look : Tarvo::EnviroLook::All())
            assets.listEnviroRealist.push_back(Tarvo::EnviroRecord(look));
        Level("Bench_Authored").Register();
        Level("Bench_Random").Register();
        datas = std::make_unique<Tarvo::GameDatas>(assets, config, preferences);
        auto& services = GameServices::Current();
        services.config = &config;
        services.assets = &assets;
        services.datas = datas.get();
    }
    ~WorldContent() {
        auto& services = GameServices::Current();
        services.config = nullptr;
        services.assets = nullptr;
        services.datas = nullptr;
    }

    static Tarvo::LevelFile Level(const char* name) {
        Tarvo::LevelFile level;
        level.name = name;
        level.nbSubDiv = kSubDiv;
        level.xScale = 1000.0f;
        level.yScale = 30.0f;
        level.nbTrees = kTrees;
        level.curve = LongCourse();
        level.vehicleSpawner = {5.0f, 5.0f};
        level.arrival = {990.0f, 48.0f};
        return level;
    }

private:
    Tarvo::Fixtures::TempDataFolder folder;
    Tarvo::GameConfig config;
    Tarvo::GameAssets assets = Tarvo::Fixtures::Catalogue();
    engine::PreferenceStore preferences{folder.path() / "prefs.json"};
    std::unique_ptr<Tarvo::GameDatas> datas;
};

/// A bare terrain builder (no level listens to its ready event), as the level template sets one up.
Tarvo::EnviroSpawner& BareSpawner(engine::Scene& scene) {
    engine::Object& root = scene.CreateObject("Enviro");
    auto& spawner = root.AddComponent<Tarvo::EnviroSpawner>();
    spawner.m_curve = LongCourse();
    spawner.m_nbSubDiv = kSubDiv;
    spawner.m_xScale = 1000.0f;
    spawner.m_yScale = 30.0f;
    spawner.m_nbTrees = kTrees;
    spawner.m_enviroGO = scene.CreateObject("Ground", &root);
    spawner.m_boundsGO = scene.CreateObject("Bounds", &root);
    return spawner;
}

void BM_TerrainBuild(benchmark::State& state) {
    const WorldContent content;
    engine::Random::Global().Seed(11);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<engine::Scene>();
        Tarvo::EnviroSpawner& spawner = BareSpawner(*scene);
        state.ResumeTiming();
        spawner.CreateEnviro3D();
        state.PauseTiming();
        if (!spawner.mesh()) state.SkipWithError("no terrain mesh");
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TerrainBuild)->Unit(benchmark::kMillisecond);

/// Argument 1 a random course (generated before the build), 0 the authored one.
void BM_LevelLoad(benchmark::State& state) {
    const bool random = state.range(0) != 0;
    const WorldContent content;
    engine::Random::Global().Seed(11);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<engine::Scene>();
        state.ResumeTiming();
        engine::Object* root = scene->Instantiate(random ? "Bench_Random" : "Bench_Authored");
        auto* level = root->GetComponent<Tarvo::Level>();
        if (random) level->GenerateRandom(false);
        // The level's first frame: the environment is announced, the terrain built, the car placed.
        scene->RunStarts();
        state.PauseTiming();
        if (level->vehicle() == nullptr) state.SkipWithError("no car placed");
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
