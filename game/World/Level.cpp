/*
 * Runs one level from its surroundings to its result. Start chooses the environment, and the
 * spawner's ready event then places the player's car and, in a race against opponents, the other
 * cars. From there Update publishes progress and keeps the ranks until the game state is EndGame.
 * The list `cars` ties these steps together: it runs from the rearmost car to the leader by x, so
 * the rank of entry i is n - i. A retry replaces the player's car with a new one, so whatever
 * follows the car has to be given the new one.
 */
#include "World/Level.h"

#include <algorithm>
#include <cmath>

#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "World/CameraRig.h"
#include "World/Checkpoint.h"
#include "World/EndLevelTrigger.h"
#include "World/EnviroSpawner.h"
#include "World/GameServices.h"
#include "World/NameTag.h"
#include "World/StandInCar.h"
#include "World/Vehicle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Tarvo {

namespace {
constexpr float kRayLength = 300.0f;
constexpr std::uint32_t kTerrainMask = 1u << engine::Physics::kTerrainLayer;

GameServices& Services() { return GameServices::Current(); }

/// The rotation that turns the level's up axis onto a ground normal.
glm::quat OntoNormal(glm::vec2 normal) {
    // Flat ground, normal (0, 1), gives 0 degrees; ground rising to the right at 45 degrees has a
    // normal of about (-0.71, 0.71) and gives +45.
    return engine::Transform::Euler({0.0f, 0.0f, glm::degrees(std::atan2(-normal.x, normal.y))});
}

const UnlockableContentScriptable* Pick(engine::Random& random, const std::vector<UnlockableContentScriptable>& items) {
    // An empty list gives nullptr, which is passed on to the car's Init. Otherwise the pointer
    // leads into the asset list itself, so it holds only while that list is not resized.
    if (items.empty()) return nullptr;
    return &items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
}
}  // namespace

engine::Random& Level::random() const { return m_random ? *m_random : engine::Random::Global(); }

void Level::Awake() {
    Listen(EnviroSpawner::OnEnviroReady, [this] { OnEnviroReady(); });
    Listen(Checkpoint::OnCheckpointTrigger, [this](Checkpoint& cp) { SetCheckpoint(cp); });
    Listen(Checkpoint::OnCheckpointShowTxt, [this] { ShowCheckpointTxt(); });
    const GameConfig* config = Services().config;
    // Decides whether the level has opponents. Placement, retry and progress all branch on this
    // flag, so it must be set before the environment reports ready. Without a config only a
    // tournament is a race.
    m_IOActive = (config != nullptr && config->game.cohortFakeMulti != 0) || m_levelType == LevelType::Tournament;
    if (auto* group = m_fakeIdCanvasGroup.get()) group->alpha = 0.0f;
    // Done on waking, before SpawnVehicle asks the scene for this template by name.
    if (const GameAssets* assets = Services().assets) StandInCar::RegisterIfMissing(assets->baseCarController);
}

void Level::Start() { SetEnviroType(); }

void Level::AddLevelCurrency(int value) {
    m_currencyCount += value;
    // Listeners get the new total, not the amount just added.
    OnCurrencyUpdate.Raise(m_currencyCount);
}

void Level::GenerateRandom(bool inEditor) {
    auto* spawner = m_enviroSpawner.get();
    if (spawner == nullptr) return;
    spawner->GenerateRandom(*this, inEditor);
    // The finish can move only after generation, because the final position comes from the
    // generated ground.
    if (auto* finish = arrival.get()) finish->transform().SetPosition(spawner->GetFinalPosition());
}

void Level::SetEnviroType() {
    const GameDatas* datas = Services().datas;
    // A preset environment wins over everything. A classic level otherwise moves on every 4
    // completed levels: 0 to 3 give type 0, 4 to 7 give type 1, wrapping at kEnviroTypeCount.
    // Other level types, or a missing save, keep the type already set.
    if (pictureEnviro) {
        m_enviroType = *pictureEnviro;
    } else if (m_levelType == LevelType::Classic && datas != nullptr) {
        m_enviroType = static_cast<EnviroType>((datas->totalLevelDoneCount() / 4) % kEnviroTypeCount);
    }
    SpawnBackground();
    const GameAssets* assets = Services().assets;
    const auto index = static_cast<std::size_t>(m_enviroType);
    if (assets != nullptr && index < assets->listEnviroRealist.size() && Services().playAmbience) {
        Services().playAmbience(assets->listEnviroRealist[index].ambianceName, 0.8f);
    }
    // Raised after the background has been replaced, so listeners do not meet the old type's
    // background call still to come.
    OnEnviroTypeUpdate.Raise(m_enviroType);
}

void Level::SetEnviroType(EnviroType enviroType) {
    // The caller's choice bypasses the rules above, and the ambience is left as it is.
    m_enviroType = enviroType;
    SpawnBackground();
    OnEnviroTypeUpdate.Raise(m_enviroType);
}

void Level::SpawnBackground() {
    engine::Object* cameraObject = GameManager::mainCamera();
    if (cameraObject == nullptr) return;
    // The camera's first child is taken to be the previous background, so nothing else may be
    // parented there ahead of it. It goes before the asset checks, which means a type with no
    // background leaves the camera without one.
    if (cameraObject->childCount() > 0) cameraObject->child(0)->Destroy();
    const GameAssets* assets = Services().assets;
    const auto index = static_cast<std::size_t>(m_enviroType);
    if (assets == nullptr || index >= assets->listEnviroRealist.size()) return;
    const std::string& name = assets->listEnviroRealist[index].backgroundGO;
    if (name.empty()) return;
    engine::Object* background = scene().Instantiate(name, cameraObject);
    if (background == nullptr) return;
    OnBackgroundSpawned.Raise(*background, m_levelType == LevelType::Tournament ? 0.7f : 1.0f);
}

void Level::OnLevelStart() {
    if (auto* group = m_fakeIdCanvasGroup.get()) {
        // Starts from the alpha of 0 set in Awake and reaches full opacity in 0.4 s.
        engine::Tweens::To(
            group->object(), [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.4f)
            .SetEase(engine::Ease::Linear);
    }
}

// ---- Placing the cars ----

void Level::OnEnviroReady() {
    engine::Object* spawner = m_vehicleSpawner.get();
    if (spawner == nullptr) {
        engine::Log::Debug("Level without a vehicle spawner: ", object().name());
        return;
    }
    if (!m_IOActive) {
        spawner->transform().Translate({1.0f, 0.0f, 0.0f});
        SpawnVehicleAtStart();
    } else {
        const GameConfig* config = Services().config;
        const float zone = config ? config->game.iOStartZoneSize : 100.0f;
        // Moves the start back to make room for the race: with the default zone of 100, the ray
        // falls from 49 units left of the spawner.
        const glm::vec3 from = spawner->transform().position() - glm::vec3(zone - 51.0f, 0.0f, 0.0f);
        // If the ray finds no ground, no player car is spawned here, and PlaceOpponents then
        // returns early for lack of one.
        if (auto hit = engine::PhysicsWorld::Of(scene()).Raycast({from.x, from.y}, {0.0f, -1.0f}, kRayLength)) {
            const glm::vec3 moved{hit->point.x, hit->point.y + 1.0f, 0.0f};
            const glm::vec3 delta = moved - spawner->transform().position();
            spawner->transform().SetPosition(moved);
            // The rig keeps its offset to the spawner.
            if (auto* rig = m_cameraController.get()) rig->transform().Translate(delta);
            SpawnVehicleAtStart();
        }
        PlaceOpponents();
    }
    if (m_levelType == LevelType::Tournament) PlacePodium();
    // Progress is measured from here, so this has to wait until the car stands at its final start.
    // A checkpoint retry leaves it alone, so progress still counts from the original start line.
    if (auto* car = m_vehicle.get()) m_baseXPos = car->position().x;
}

void Level::PlaceOpponents() {
    const GameConfig* config = Services().config;
    const int count = config ? config->game.opponentsCount : 0;
    // Opponents are laid out relative to the player's car, so it has to exist first.
    if (!m_vehicle) return;
    for (int d = 1; d <= count; ++d) PlaceOpponent(d);
    const int n = static_cast<int>(cars.size());
    for (int i = 0; i < n; ++i) {
        // The player was added first and gets the last rank: with 3 opponents the player is 4th
        // and opponent d = 3 is 1st. This fits the list's order when the x offset between
        // opponents is positive.
        if (auto* car = cars[static_cast<std::size_t>(i)].get()) car->UpdateRank(n - i);
    }
}

void Level::PlaceOpponent(int d) {
    const GameServices& services = Services();
    // Both pointers are used unchecked: a missing config gives a count of 0 in PlaceOpponents, and
    // SpawnVehicle makes no player car without assets.
    const GameSettings& game = services.config->game;
    const GameAssets& assets = *services.assets;
    const glm::vec3 base = m_vehicle->position();
    // Opponent d stands d offsets from the player: an offset of 8 puts the third 24 units along.
    // The ray starts 50 above the player so that it can also find higher ground.
    const glm::vec2 origin{base.x + game.opponentsOffset.x * static_cast<float>(d), base.y + 50.0f};
    auto& world = engine::PhysicsWorld::Of(scene());
    auto hit = world.Raycast(origin, {0.0f, -1.0f}, kRayLength, game.groundLayerMask);
    if (!hit) return;
    const std::string& name = m_levelType == LevelType::Tournament ? assets.tournamentOpponentsPrefab
                              : game.cohortNewAI != 0             ? assets.newOpponentsPrefab
                                                                  : assets.opponentsPrefab;
    engine::Object* root = scene().Instantiate(name, {hit->point.x, hit->point.y + 1.0f, game.opponentsOffset.z},
                                               OntoNormal(hit->normal), &object());
    Vehicle* car = root ? root->GetComponent<Vehicle>() : nullptr;
    if (car == nullptr) {
        engine::Log::Debug("Opponent template without a vehicle: ", name);
        return;
    }
    car->Init(Pick(random(), assets.unlockableCarScriptableArray), Pick(random(), assets.unlockableBodyScriptableArray),
              Pick(random(), assets.unlockableWheelScriptableArray), Pick(random(), assets.unlockableFlagScriptableArray));
    // The index passed on counts from 0, while d counts from 1.
    if (auto* finish = arrival.get()) car->SetAISpecificSettings(*m_vehicle, finish->transform(), d - 1);
    cars.emplace_back(car);
    // A second list of opponents alone, which RankCheck does not reorder; SpawnVehicle uses it to
    // tell them about a new player car.
    m_automatedCars.emplace_back(car);
    AttachNameTag(*car);
    // The start line gets its own ray 1.5 units further along, and its own slope. The mask keeps
    // it to terrain, so colliders on other layers cannot stop the ray.
    if (auto line = world.Raycast(origin + glm::vec2(1.5f, 0.0f), {0.0f, -1.0f}, kRayLength, kTerrainMask)) {
        scene().Instantiate(assets.startLinePrefab, {line->point.x, line->point.y, game.opponentsOffset.z},
                            OntoNormal(line->normal), &object());
    }
}

void Level::AttachNameTag(Vehicle& car) {
    const GameAssets* assets = Services().assets;
    if (assets == nullptr || assets->fakeIdPrefab.empty()) return;
    engine::Object* tag = scene().Instantiate(assets->fakeIdPrefab, m_fakeIdContainer.get());
    if (tag == nullptr) return;
    if (auto* plate = tag->GetComponent<NameTag>()) plate->Init(car);
    // Kept even when the template has no NameTag, so the car can still reach the object.
    car.fakeId = tag;
}

void Level::PlacePodium() {
    const GameAssets* assets = Services().assets;
    auto* finish = arrival.get();
    if (assets == nullptr || finish == nullptr) return;
    engine::Object* podium = scene().Instantiate(assets->podiumPrefab, &object());
    if (podium == nullptr) return;
    podium->transform().SetPosition(finish->transform().position() + glm::vec3(25.0f, 1.5f, 2.5f));
    m_podium = podium;
}

void Level::SpawnVehicleAtStart() {
    // The spawner is used unchecked here; OnEnviroReady has already returned if there is none.
    SpawnVehicle(m_vehicleSpawner->transform().position(), true);
    // In a race PlaceOpponents overwrites this rank straight after; without opponents it stays at
    // 2.
    if (auto* car = m_vehicle.get()) car->UpdateRank(2);
}

void Level::SpawnVehicle(glm::vec3 position, bool spawnWithRaycast) {
    if (auto* old = m_vehicle.get()) {
        // The entry is found by comparing with m_vehicle, so it has to be removed while that still
        // refers to the old car.
        std::erase(cars, m_vehicle);
        old->object().Destroy();
    }
    const GameServices& services = Services();
    if (services.assets == nullptr) return;
    const std::string& name = services.assets->baseCarController;
    auto hit = engine::PhysicsWorld::Of(scene()).Raycast({position.x, position.y}, {0.0f, -1.0f}, kRayLength);
    engine::Object* root = nullptr;
    // With ground below, the car starts 1 unit above it and tilted to its slope; with no hit it
    // starts upright at the given position.
    if (spawnWithRaycast && hit) {
        root = scene().Instantiate(name, {hit->point.x, hit->point.y + 1.0f, 0.0f}, OntoNormal(hit->normal), &object());
    } else {
        root = scene().Instantiate(name, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &object());
    }
    Vehicle* car = root ? root->GetComponent<Vehicle>() : nullptr;
    if (car == nullptr) {
        engine::Log::Debug("Vehicle template without a vehicle: ", name);
        return;
    }
    if (const GameDatas* datas = services.datas) {
        car->Init(datas->GetCurrentUnlockableContent(UnlockableContentType::CAR),
                  datas->GetCurrentUnlockableContent(UnlockableContentType::BODY),
                  datas->GetCurrentUnlockableContent(UnlockableContentType::WHEEL),
                  datas->GetCurrentUnlockableContent(UnlockableContentType::FLAG));
    }
    m_vehicle = car;
    // Added at the leader's end whatever its x; in a race the next RankCheck moves it to its
    // place.
    cars.emplace_back(car);
    if (auto* finish = arrival.get()) {
        // Opponents may still hold the destroyed car, so each living one is given the new one. On
        // the first spawn the list is still empty, and PlaceOpponent hands over the car instead.
        for (auto& ai : m_automatedCars) {
            if (auto* opponent = ai.get()) opponent->SetPlayerCar(*car, finish->transform());
        }
    }
    if (auto* rig = m_cameraController.get()) rig->SetTarget(root);
}

void Level::SpawnVehicleAtCheckpoint() {
    Checkpoint* checkpoint = m_checkpoint.get();
    // A checkpoint that is gone and one without a spawn point both end as nullptr, and the retry
    // stops before anything has changed.
    engine::Object* spawn = checkpoint ? checkpoint->vehicleTFM.get() : nullptr;
    if (spawn == nullptr) {
        engine::Log::Debug("Retry from a checkpoint without one: ", object().name());
        return;
    }
    const glm::vec3 at = spawn->transform().position();
    if (m_IOActive) {
        // The end of the race lowered this priority to 0, so the value saved at the checkpoint is
        // put back.
        SetRaceCameraPriority(m_cameraPrioritySave);
        const float z = Services().config ? Services().config->game.opponentsOffset.z : 5.0f;
        auto& world = engine::PhysicsWorld::Of(scene());
        for (auto& ref : cars) {
            Vehicle* car = ref.get();
            // The list still holds the player's old car, which is skipped here and replaced by
            // SpawnVehicle below.
            if (car == nullptr || !car->isOpponent()) continue;
            if (auto hit = world.Raycast({at.x, at.y}, {0.0f, -1.0f}, kRayLength)) {
                // Opponents restart at the checkpoint's own x, apart from the player only by their
                // z.
                car->transform().SetPositionAndRotation({hit->point.x, hit->point.y + 1.0f, z}, OntoNormal(hit->normal));
            }
        }
        if (auto* finish = arrival.get()) finish->Retry();
    }
    SpawnVehicle(at, true);
    // Raised after the spawn, so handlers that look up the player's car find the new one.
    onRetry.Raise();
    if (!m_IOActive) {
        if (auto* car = m_vehicle.get()) car->UpdateRank(2);
    }
}

// ---- Checkpoints ----

void Level::SetCheckpoint(Checkpoint& checkpoint) {
    m_checkpoint = checkpoint;
    m_checkpointSet = true;
    // Saved while the race is on, before a win or a failure sets the priority to 0.
    if (auto* camera = m_gameCamera.get()) m_cameraPrioritySave = camera->priority;
}

void Level::ShowCheckpointTxt() {
    const GameAssets* assets = Services().assets;
    if (assets == nullptr || assets->checkPointText.empty()) return;
    engine::Object* banner = scene().Instantiate(assets->checkPointText, m_fakeIdContainer.get());
    if (banner == nullptr) return;
    banner->transform().SetLocalScale(glm::vec3(0.0f));
    // The callbacks run later, when the banner may be gone, so they look it up through this
    // reference instead of the raw pointer.
    engine::Ref<engine::Object> handle(banner);
    engine::Tweens::Scale(banner->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([handle] {
        engine::Object* b = handle.get();
        if (b == nullptr) return;
        auto* group = b->GetComponent<engine::ui::CanvasGroup>();
        if (group == nullptr) {
            // Matches the 0.7 s hold and 0.5 s fade of the other path, so either way the banner
            // lasts about 1.7 s with its 0.5 s growth.
            b->scene().Destroy(*b, 1.2f);
            return;
        }
        engine::Tweens::To(
            *b, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 0.5f)
            .SetDelay(0.7f)
            .SetEase(engine::Ease::OutSine)
            .OnComplete([handle] {
                if (auto* done = handle.get()) done->Destroy();
            });
    });
}

// ---- Progress and ranks ----

float Level::ProgressOf(const Vehicle& car) const {
    const auto* finish = arrival.get();
    if (finish == nullptr) return 0.0f;
    const float span = finish->transform().position().x - m_baseXPos;
    // A finish level with the start would divide by zero. Otherwise, with a start at 10 and a
    // finish at 410, a car at 110 gives 0.25; cars behind the start or past the finish are held at
    // 0 and 1.
    if (span == 0.0f) return 0.0f;
    return std::clamp((car.position().x - m_baseXPos) / span, 0.0f, 1.0f);
}

void Level::Update() {
    if (GameManager::gameStateNow() == GameState::EndGame) return;
    Vehicle* player = m_vehicle.get();
    if (player == nullptr) return;
    const float p = ProgressOf(*player);
    if (!m_IOActive) {
        OnUpdateCarPos.Raise(p, -1.0f);
        return;
    }
    // Stays -1, outside the 0 to 1 range, when no opponent is left.
    float q = -1.0f;
    // Walking from the leader's end, the first opponent met is the foremost one, by the order of
    // the last RankCheck.
    for (auto it = cars.rbegin(); it != cars.rend(); ++it) {
        if (Vehicle* car = it->get(); car != nullptr && car->isOpponent()) {
            q = ProgressOf(*car);
            break;
        }
    }
    OnUpdateCarPos.Raise(p, q);
    RankCheck();
}

void Level::RankCheck() {
    // Both loops below use the cars unchecked, so dead references have to go first.
    std::erase_if(cars, [](const engine::Ref<Vehicle>& car) { return !car; });
    std::vector<engine::Ref<Vehicle>> sorted;
    sorted.reserve(cars.size());
    for (const auto& car : cars) {
        const float x = car->position().x;
        // Each car goes in before the first one strictly further along. Cars at the same x
        // therefore keep their present order and do not swap ranks every frame.
        auto at = std::find_if(sorted.begin(), sorted.end(), [x](const engine::Ref<Vehicle>& other) {
            return other->position().x > x;
        });
        sorted.insert(at, car);
    }
    // An unchanged order ends here, which spares the cars a rank update every frame.
    if (sorted == cars) return;
    cars = std::move(sorted);
    const int n = static_cast<int>(cars.size());
    for (int i = 0; i < n; ++i) cars[static_cast<std::size_t>(i)]->UpdateRank(n - i);
}

// ---- End of the race ----

void Level::SetRaceCameraPriority(int priority) {
    if (auto* camera = m_gameCamera.get()) camera->priority = priority;
}

void Level::OnLevelWon() {
    // A finish reported outside play is ignored, so it cannot end the level again once the state
    // has left InGame.
    if (GameManager::gameStateNow() != GameState::InGame) return;
    SetRaceCameraPriority(0);
    // The manager hears of the win before OnEndLevel is raised, so listeners run after it has
    // dealt with the result.
    if (auto* manager = GameManager::Instance()) manager->LevelWon();
    if (auto* spawner = m_enviroSpawner.get()) spawner->DisableBounds();
    OnEndLevel.Raise();
    if (m_levelType == LevelType::Tournament) {
        // Opponents got their tags when placed; the player's car gets one only now.
        if (auto* car = m_vehicle.get()) AttachNameTag(*car);
        if (auto* light = directionalLight.get()) {
            const glm::vec3 from = light->transform().localEulerAngles();
            // The turn is relative: 30 degrees about x and 180 about y are added to the light's
            // present angles, over 1 s.
            engine::Tweens::Rotate(light->transform(), from + glm::vec3(30.0f, 180.0f, 0.0f), 1.0f)
                .SetEase(engine::Ease::OutSine);
        }
    }
    Services().Sound("Level Won");
}

void Level::OnLevelFailed(float /*y*/) {
    // The same guard and order as a win, but the environment's bounds are left as they are.
    if (GameManager::gameStateNow() != GameState::InGame) return;
    SetRaceCameraPriority(0);
    if (auto* manager = GameManager::Instance()) manager->LevelFailed();
    OnEndLevel.Raise();
    Services().Sound("Level Failed");
}

}  // namespace Tarvo
