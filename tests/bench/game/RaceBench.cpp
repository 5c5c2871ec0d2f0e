// A whole race frame with four cars driving over rolling chain ground: every car's frame and physics work (touch,
// ground probes, drive, sound), the tyres' probes and mesh flattening, the flip modules and the wheel trails;
// four player's cars, or the player against three opponents of each kind (their probes, rubber bands and dust).
// A headless race has no renderer, so nobody sees the tyres and they skip their flattening; the Drawn runs add
// the renderer's null form (no GL: the draw lists are still built) and the race camera following the player, to
// count it as a drawn race does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "FixtureCatalogue.h"
#include "Opponents/OpponentContent.h"
#include "TempDataFolder.h"
#include "Vehicle/CarController.h"
#include "Vehicle/Models/VehicleContent.h"
#include "Vehicle/PlayerCarTemplate.h"
#include "Vehicle/WheelTrailManager.h"
#include "World/CameraController.h"
#include "World/GameServices.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Renderer.h"
#include "engine/platform/PreferenceStore.h"

namespace {

using Tarvo::GameServices;

constexpr int kCars = 4;
constexpr int kFramesPerRace = 1800;  // 30 s at 60 Hz, then a fresh start line
constexpr float kCourseLength = 1500.0f;  // m: the leader is still on the hills after 30 s

/// m: the rolling hills, rising gently.
float GroundHeight(float x) { return 1.2f * (1.0f - std::cos(x * 0.25f)) + 0.04f * x; }

/// The catalogue's cars with the registered car, wheel and flag models, the first car driving with the shipped
/// Jeep's numbers.
class RaceContent {
public:
    RaceContent() {
        engine::Log::SetEcho(false);
        Tarvo::Fixtures::Configure(config);
        config.isInitialized = true;
        config.game.cohortFakeMulti = 0;
        config.game.groundLayerMask = 1u << engine::Physics::kTerrainLayer;
        Tarvo::RegisterVehicleContent();
        Tarvo::PlayerCarTemplate::Register();
        Tarvo::RegisterOpponentContent();
        Tarvo::CameraController::RegisterTemplate();
        Tarvo::Fixtures::UseRegisteredModels(assets);
        assets.unlockableCarScriptableArray[0].carDatas = Tarvo::CarDatas{
            .listCarStats = {Tarvo::CarStats{.wheelSpeed = 100.0f, .acceleration = 250.0f, .friction = 10.0f, .listStats = {}},
                             Tarvo::CarStats{.wheelSpeed = 140.0f, .acceleration = 320.0f, .friction = 12.0f, .listStats = {}}}};
        datas = std::make_unique<Tarvo::GameDatas>(assets, config, preferences);
        auto& services = GameServices::Current();
        services.config = &config;
        services.assets = &assets;
        services.datas = datas.get();
    }
    ~RaceContent() { GameServices::Current() = GameServices{}; }

    Tarvo::GameAssets assets = Tarvo::Fixtures::Catalogue();

private:
    Tarvo::Fixtures::TempDataFolder folder;
    Tarvo::GameConfig config;
    engine::PreferenceStore preferences{folder.path() / "prefs.json"};
    std::unique_ptr<Tarvo::GameDatas> datas;
};

/// A started race: rolling hills, the trail pool, and four cars a few metres apart, the first the player's with
/// the throttle held; the others are the player's cars too, or opponents built from `opponent` racing it.
struct Race {
    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
    std::vector<engine::Ref<Tarvo::CarController>> cars;

    /// m: how far the car that drove least has come.
    float Slowest() const {
        float least = 1e9f;
        for (const auto& car : cars) least = std::min(least, car ? car->rigidBody->position().x : -1e9f);
        return least;
    }

    Race(const Tarvo::GameAssets& assets, std::string_view opponent, bool drawn) {
        if (drawn) scene.AddSystem<engine::Renderer>(scene);
        auto& game = scene.CreateObject("GameManager").AddComponent<Tarvo::GameManager>();
        game.gameState = Tarvo::GameState::InGame;
        game.canInput = true;
        scene.CreateObject("WheelTrailManager").AddComponent<Tarvo::WheelTrailManager>();
        std::vector<glm::vec2> outline;
        for (float x = -20.0f; x <= kCourseLength; x += 2.0f) {
            outline.push_back({x, GroundHeight(x)});
        }
        outline.push_back({kCourseLength, -40.0f});
        outline.push_back({-20.0f, -40.0f});
        engine::Object& ground = scene.CreateObject("Ground");
        ground.SetLayer(engine::Physics::kTerrainLayer);
        ground.AddComponent<engine::ChainCollider>(outline, true);
        engine::Object& finish = scene.CreateObject("Finish");
        finish.transform().SetPosition({kCourseLength - 10.0f, 0.0f, 0.0f});
        Tarvo::CarController* player = nullptr;
        for (int i = 0; i < kCars; ++i) {
            const std::string_view name = i == 0 || opponent.empty() ? Tarvo::PlayerCarTemplate::kName : opponent;
            // Dropped from just over the hills, so no car starts with its wheels in the ground.
            const float x = 2.0f + 5.0f * static_cast<float>(i);
            engine::Object* root = scene.Instantiate(std::string(name), {x, GroundHeight(x) + 1.6f, 0.0f},
                                                     glm::quat(1, 0, 0, 0));
            auto* car = root->GetComponent<Tarvo::CarController>();
            const auto at = static_cast<std::size_t>(i);
            car->Init(&assets.unlockableCarScriptableArray[at % assets.unlockableCarScriptableArray.size()],
                      &assets.unlockableBodyScriptableArray[at % assets.unlockableBodyScriptableArray.size()],
                      &assets.unlockableWheelScriptableArray[at % assets.unlockableWheelScriptableArray.size()],
                      &assets.unlockableFlagScriptableArray[at % assets.unlockableFlagScriptableArray.size()]);
            car->isMoving = true;
            if (player == nullptr) {
                player = car;
            } else if (car->isOpponent()) {
                car->SetAISpecificSettings(*player, finish.transform(), i - 1);
            }
            cars.emplace_back(car);
        }
        if (drawn) {
            engine::Renderer::Of(scene)->SetViewport({1920, 1080});
            engine::Object& eye = scene.CreateObject("Main Camera");
            eye.AddComponent<engine::Camera>();
            eye.AddComponent<engine::CameraBrain>();
            engine::Object* rig = scene.Instantiate(std::string(Tarvo::CameraController::kTemplateName));
            rig->GetComponent<Tarvo::CameraController>()->SetTarget(player->object());
        }
        runner.RunFrames(60);  // land and get going: the first frames build the physics world
    }
};

/// One 60 Hz frame of the race (1 or 2 physics steps of 1/90 s); the time per iteration is the cost per frame.
void RaceFrames(benchmark::State& state, std::string_view opponent, bool drawn = false) {
    const RaceContent content;
    auto race = std::make_unique<Race>(content.assets, opponent, drawn);
    int frames = 0;
    for (auto _ : state) {
        race->runner.Frame();
        if (++frames < kFramesPerRace) continue;
        state.PauseTiming();
        // A race whose cars stand still would measure sleeping bodies (opponents may be held back by their rubber
        // bands, the slowest to 3.5 m/s).
        if (race->Slowest() < 60.0f) {
            state.SkipWithError("a car did not drive");
            break;
        }
        // The old race goes first: its game manager and trail pool are the scene-wide singletons until then, and
        // the new race's would destroy themselves on waking.
        race.reset();
        race = std::make_unique<Race>(content.assets, opponent, drawn);
        frames = 0;
        state.ResumeTiming();
    }
}
void BM_RaceFrame(benchmark::State& state) { RaceFrames(state, {}); }
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
void BM_RaceFrameDrawn(benchmark::State& state) { RaceFrames(state, {}, true); }
BENCHMARK(BM_RaceFrameDrawn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

/// The player against three first-generation, second-generation or tournament opponents.
void BM_RaceFrameAgainst(benchmark::State& state, std::string_view opponent) { RaceFrames(state, opponent); }
BENCHMARK_CAPTURE(BM_RaceFrameAgainst, Classic, Tarvo::kOpponentCar)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
void BM_RaceFrameAgainstDrawn(benchmark::State& state) { RaceFrames(state, Tarvo::kOpponentCar, true); }
BENCHMARK(BM_RaceFrameAgainstDrawn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_RaceFrameAgainst, SecondGeneration, Tarvo::kNewOpponentCar)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);
BENCHMARK_CAPTURE(BM_RaceFrameAgainst, Tournament, Tarvo::kTournamentOpponentCar)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);

}  // namespace
