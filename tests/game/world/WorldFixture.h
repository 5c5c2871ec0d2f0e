// WorldFixture: a scene with the game's data behind GameServices, a game manager, and two small level templates.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "TempDataFolder.h"
#include "World/GameServices.h"
#include "World/LevelFile.h"
#include "World/WorldTemplates.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Storage.h"

namespace Tarvo::Fixtures {

/// A flat-then-rising course of `length` metres: enough for a car to stand on and drive.
inline LevelFile SmallLevel(const std::string& name, float length = 200.0f) {
    LevelFile level;
    level.name = name;
    level.nbSubDiv = 100;
    level.xScale = length;
    level.yScale = 10.0f;
    level.curve.AddKey({.time = 0.0f, .value = 0.0f, .inWeight = 0.0f, .outWeight = 0.0f, .weightedMode = engine::WeightedMode::Both});
    level.curve.AddKey({.time = 1.0f, .value = 1.0f, .inWeight = 0.0f, .outWeight = 0.0f, .weightedMode = engine::WeightedMode::Both});
    level.vehicleSpawner = {5.0f, 5.0f};
    // The finish stands 5 m before the end, at x 195 for the default length, and at y 10, the
    // height the curve reaches at its end.
    level.arrival = {length - 5.0f, 10.0f};
    return level;
}

// Base for tests that need a playable world. The services hold plain pointers to this fixture's
// members, so they must be cleared before those members go.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        engine::Log::SetEcho(false);
        // The data folder is set before the preferences and game data are created, so that what
        // they store stays in the temporary folder.
        engine::Storage::SetDataFolder(folder.path());
        config.game.cohortFakeMulti = 0;
        config.isInitialized = true;
        assets.randomLevel = "TestRandomLevel";
        assets.baseCarController = "PlayerCar";
        assets.checkpointPrefab = "Checkpoint";
        assets.diamondPrefab = "Diamond";
        // Gives list indices 0 to 19, which the level choice tests count on.
        for (int i = 0; i < 20; ++i) assets.shortLevels.push_back("TestLevel" + std::to_string(i));
        preferences = std::make_unique<engine::PreferenceStore>(folder.path() / "prefs.json");
        datas = std::make_unique<GameDatas>(assets, config, *preferences);
        auto& services = GameServices::Current();
        // Starts from empty services, so a callback set by an earlier test cannot stay in place.
        services = GameServices{};
        services.config = &config;
        services.assets = &assets;
        services.datas = datas.get();
        // Records an event as its status, a space and the level, for example "Start 0".
        services.progressionEvent = [this](std::string_view status, std::string_view level) {
            events.push_back(std::string(status) + " " + std::string(level));
        };
        WorldTemplates::RegisterMissing();
        SmallLevel("TestLevel").Register();
        for (const auto& name : assets.shortLevels) SmallLevel(name).Register();
        SmallLevel("TestRandomLevel").Register();
        // Both this fixture's generator and the global one get a fixed seed, so runs can be
        // repeated whichever of them the code draws from.
        random.Seed(7);
        engine::Random::Global().Seed(7);
    }
    ~WorldFixture() override {
        // The scene goes first, while the services and data its objects may use still exist; the
        // services are cleared after it.
        scene.reset();
        GameServices::Current() = GameServices{};
        engine::Log::SetEcho(true);
    }

    /// A game manager on its own object, woken.
    GameManager& Manager() {
        // Created at the first call and reused after that. The scene owns it, so the pointer must
        // not be deleted here.
        if (manager == nullptr) manager = &scene->CreateObject("GameManager").AddComponent<GameManager>();
        return *manager;
    }
    void Frames(int n) { runner.RunFrames(n); }

    TempDataFolder folder;
    GameConfig config;
    GameAssets assets;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<GameDatas> datas;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    // Bound to the scene, so it has to be declared after it: members are initialised in the order
    // of declaration.
    engine::HeadlessRunner runner{*scene};
    GameManager* manager = nullptr;
    engine::Random random;
    std::vector<std::string> events;
};

}  // namespace Tarvo::Fixtures
