// VehicleFixture: a scene with flat chain ground, a running race and the player's car template, for the car's tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "Vehicle/CarController.h"
#include "Vehicle/FlipModule.h"
#include "Vehicle/PlayerCarTemplate.h"
#include "World/GameServices.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"

namespace Tarvo::Fixtures {

/// A car item with its own masses and torques, so tests can tell whose data a vehicle drives with.
inline UnlockableContentScriptable MakeCar(const char* model, float carMass, float torque, float wheelSpeed) {
    UnlockableContentScriptable car;
    car.name = model;
    car.contentType = UnlockableContentType::CAR;
    car.contentToLoad = model;
    car.carDatas.carMass = carMass;
    car.carDatas.carTorque = torque;
    // Wheel masses follow from the chassis mass, so a 35 kg car gets 14 kg in front and 15.75 kg
    // at the back, and a test can tell the cars apart by any of the three.
    car.carDatas.wheelFrontMass = carMass * 0.4f;
    car.carDatas.wheelBackMass = carMass * 0.45f;
    // The two entries are the ends of the upgrade range, and levels between them are blended:
    // halfway, acceleration is 325 and a wheel speed of 100 becomes 150.
    car.carDatas.listCarStats = {CarStats{.wheelSpeed = wheelSpeed, .acceleration = 250.0f, .friction = 10.0f, .listStats = {}},
                                 CarStats{.wheelSpeed = wheelSpeed * 2.0f, .acceleration = 400.0f, .friction = 12.0f, .listStats = {}}};
    return car;
}

// Setup sits in the constructor, so a derived SetUp can already call Ground and SpawnCar. Time
// passes only through Frames, so nothing settles, lands or reacts to a press until it is called.
class VehicleFixture : public ::testing::Test {
protected:
    VehicleFixture() {
        engine::Log::SetEcho(false);
        engine::Physics::ResetSettings();
        // The mask holds one bit per layer, so the layer index is shifted: layer 3 would give 8.
        // Ground has to use the same layer to count as ground.
        config.game.groundLayerMask = 1u << engine::Physics::kTerrainLayer;
        config.game.cohortFakeMulti = 0;
        // Order matters: index 0 is the car SpawnCar uses by default, and tests refer to both cars
        // by index.
        assets.unlockableCarScriptableArray = {MakeCar("TestCarA", 35.0f, -100.0f, 100.0f),
                                               MakeCar("TestCarB", 50.0f, -140.0f, 130.0f)};
        UnlockableContentScriptable flag;
        flag.contentType = UnlockableContentType::FLAG;
        flag.contentToLoad = "TestFlag";
        assets.unlockableFlagScriptableArray = {flag};
        // The process id keeps test processes running side by side from sharing one preferences
        // file.
        const auto dir = std::filesystem::temp_directory_path() / ("tarvo-vehicle-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        preferences = std::make_unique<engine::PreferenceStore>(dir / "prefs.json");
        datas = std::make_unique<GameDatas>(assets, config, *preferences);
        GameServices& services = GameServices::Current();
        // Copied before the overwrite below, because the new pointers lead into this fixture and
        // must not outlive it.
        saved = services;
        services.config = &config;
        services.assets = &assets;
        services.datas = datas.get();
        PlayerCarTemplate::Register();
        RegisterModels();
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        game->gameState = GameState::InGame;
        game->canInput = true;
    }
    ~VehicleFixture() override {
        // This body runs before the members are destroyed, so the scene is torn down with the
        // earlier services already back in place.
        GameServices::Current() = saved;
        engine::Log::SetEcho(true);
    }

    /// Flat ground at y = 0 from x = `from` to x = `to`, on the terrain layer.
    void Ground(float from = -60.0f, float to = 400.0f) {
        engine::Object& ground = scene.CreateObject("Ground");
        ground.SetLayer(engine::Physics::kTerrainLayer);
        ground.AddComponent<engine::ChainCollider>(
            std::vector<glm::vec2>{{from, 0.0f}, {to, 0.0f}, {to, -40.0f}, {from, -40.0f}}, true);
    }

    /// The player's car at (x, y) turned by `degrees`, assembled from the first car and the flag.
    CarController& SpawnCar(float x, float y, float degrees = 0.0f, int carIndex = 0) {
        // Each call adds a car and points car and flip at it. Earlier cars stay in the scene, so
        // keep a reference to destroy one later.
        engine::Object* root = scene.Instantiate(PlayerCarTemplate::kName, {x, y, 0.0f},
                                                 engine::Transform::Euler({0.0f, 0.0f, degrees}));
        car = root->GetComponent<CarController>();
        flip = root->GetComponent<FlipModule>();
        // The index picks the model shown, while the driving data comes from the car selected in
        // datas. It must lie within the array, as the access is unchecked.
        car->Init(&assets.unlockableCarScriptableArray[static_cast<std::size_t>(carIndex)], nullptr, nullptr,
                  &assets.unlockableFlagScriptableArray[0]);
        return *car;
    }

    // The press lasts over any number of frames until Release lifts it at the same point.
    void Press() { engine::TouchInput::Of(scene).PointerDown({10.0f, 10.0f}); }
    void Release() { engine::TouchInput::Of(scene).PointerUp({10.0f, 10.0f}); }
    void Frames(int n) { runner.RunFrames(n); }
    std::int64_t Steps() const { return engine::PhysicsWorld::Of(const_cast<engine::Scene&>(scene)).stepCount(); }
    engine::RigidBody& FrontWheel() const { return *car->frontTire()->rigidBody; }
    engine::RigidBody& BackWheel() const { return *car->backTire()->rigidBody; }

    GameConfig config;
    GameAssets assets;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<GameDatas> datas;
    GameServices saved;
    // Declared after the configuration, assets and datas, so it is destroyed before them; the
    // runner below needs it to exist first.
    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
    GameManager* game = nullptr;
    CarController* car = nullptr;
    FlipModule* flip = nullptr;

private:
    /// Two plain car models with a flag mount, and a flag.
    static void RegisterModels() {
        // These names must match the contentToLoad values set in the constructor.
        for (const char* name : {"TestCarA", "TestCarB"}) {
            engine::Templates::Register(name, [](engine::Object& root) {
                auto& body = root.AddComponent<CarBody>();
                body.flagTransform = root.scene().CreateObject("FlagMount", &root);
                body.flagTransform->transform().SetLocalPosition({-0.8f, 0.9f, 0.0f});
            });
        }
        engine::Templates::Register("TestFlag", [](engine::Object& root) { root.AddComponent<Flag>(); });
    }
};

}  // namespace Tarvo::Fixtures
