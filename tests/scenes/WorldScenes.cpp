// World scenes: a whole level loaded the way the game loads one, with the environment's content and the player's
// car dropped at the start, seen from the race camera ("level": the first authored level file, or a random course
// when there is none; "level-random": always a random course).
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "SandboxScenes.h"
#include "Vehicle/Models/VehicleContent.h"
#include "Vehicle/PlayerCarTemplate.h"
#include "World/Environments/EnviroAssetNames.h"
#include "World/Environments/EnviroLook.h"
#include "World/Environments/EnvironmentContent.h"
#include "World/GameServices.h"
#include "World/LevelFile.h"
#include "World/WorldTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Content.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"

namespace sandbox {

namespace {

using engine::Object;
using engine::Scene;

constexpr const char* kRandomTemplate = "Scene_RandomLevel";

/// A random course's template; the generator writes its curve. The generator's steps are in curve units (up to
/// 120 / 24 = 5 per key with the shipped settings), so the height scale stays small: 2 m per unit.
Tarvo::LevelFile RandomTemplate() {
    Tarvo::LevelFile level;
    level.name = kRandomTemplate;
    level.nbSubDiv = 500;
    level.xScale = 500.0f;
    level.yScale = 2.0f;
    level.nbTrees = 40;
    level.curve.AddKey(0.0f, 0.0f);
    level.vehicleSpawner = {5.0f, 5.0f};
    return level;
}

/// The data behind GameServices for these scenes, alive for the whole run: a small catalogue whose items name the
/// registered car, wheel and flag models, the seven environments under their content's names, and a fresh record.
struct WorldSceneData {
    Tarvo::GameConfig config;
    Tarvo::GameAssets assets;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<Tarvo::GameDatas> datas;

    WorldSceneData() {
        config.isInitialized = true;
        config.game.cohortFakeMulti = 0;
        config.randomGenerator = {.pointCount = 24, .maxDiffBetweenPoints = 120.0f};
        assets.baseCarController = std::string(Tarvo::PlayerCarTemplate::kName);
        assets.checkpointPrefab = "Checkpoint";
        assets.diamondPrefab = "Diamond";
        assets.randomLevel = kRandomTemplate;
        assets.unlockableCarScriptableArray = {Item(Tarvo::UnlockableContentType::CAR, Tarvo::CarModelNames())};
        assets.unlockableCarScriptableArray[0].carDatas.listCarStats = {Tarvo::CarStats{}};
        assets.unlockableBodyScriptableArray = {Item(Tarvo::UnlockableContentType::BODY, Tarvo::BodyPaintNames())};
        assets.unlockableWheelScriptableArray = {Item(Tarvo::UnlockableContentType::WHEEL, Tarvo::WheelModelNames())};
        assets.unlockableFlagScriptableArray = {Item(Tarvo::UnlockableContentType::FLAG, Tarvo::FlagModelNames())};
        for (const Tarvo::EnviroLook& look : Tarvo::EnviroLook::All())
            assets.listEnviroRealist.push_back(Tarvo::EnviroRecord(look));
        // Never saved: the scene only reads the fresh record's selections.
        preferences = std::make_unique<engine::PreferenceStore>(std::filesystem::temp_directory_path() /
                                                                "tarvo-world-scene-prefs.json");
        datas = std::make_unique<Tarvo::GameDatas>(assets, config, *preferences);
    }

    static Tarvo::UnlockableContentScriptable Item(Tarvo::UnlockableContentType type,
                                                   const std::vector<std::string>& models) {
        Tarvo::UnlockableContentScriptable item;
        item.name = models.empty() ? std::string() : models.front();
        item.contentType = type;
        item.claimType = Tarvo::ClaimType::Included;
        item.contentToLoad = item.name;
        return item;
    }
};

WorldSceneData& Data() {
    static WorldSceneData data;
    return data;
}

/// The first level file of content/levels in name order, registered; its template name, or empty.
std::string RegisterFirstLevelFile() {
    const std::filesystem::path folder = engine::Content::Folder() / "levels";
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string error;
        if (auto level = Tarvo::LevelFile::Load(file, error)) {
            level->Register();
            return level->name;
        }
        engine::Log::Error(error);
    }
    return {};
}

void BuildLevel(Scene& scene, bool preferFile) {
    Tarvo::RegisterEnvironmentContent();
    Tarvo::RegisterVehicleContent();
    Tarvo::PlayerCarTemplate::Register();
    Tarvo::WorldTemplates::RegisterMissing();
    RandomTemplate().Register();
    WorldSceneData& data = Data();
    auto& services = Tarvo::GameServices::Current();
    services.config = &data.config;
    services.assets = &data.assets;
    services.datas = data.datas.get();

    Object& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::CameraBrain>();
    // The light is the level's own: the renderer takes the first one it finds, so the scene adds none.
    auto& manager = scene.CreateObject("GameManager").AddComponent<Tarvo::GameManager>();
    manager.mainCameraObject = camera;
    const std::string file = preferFile ? RegisterFirstLevelFile() : std::string();
    if (file.empty()) {
        manager.LoadLevel(-2);
    } else {
        manager.LoadLevel(file, 0);
    }
}

const SceneRegistrar level{{"level", "the first level file of content/levels (a random course without one), car at the start",
                            [](Scene& scene) { BuildLevel(scene, true); }}};
const SceneRegistrar randomLevel{{"level-random", "a random course with its checkpoint and diamonds, car at the start",
                                  [](Scene& scene) { BuildLevel(scene, false); }}};

}  // namespace

}  // namespace sandbox
