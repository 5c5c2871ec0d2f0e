// Level: the root of a level instance: environment, vehicles, progress and ranks, checkpoints, win and failure.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "Core/EnviroType.h"
#include "World/CameraRig.h"
#include "World/Checkpoint.h"
#include "World/EndLevelTrigger.h"
#include "World/EnviroSpawner.h"
#include "World/LevelType.h"
#include "World/Vehicle.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Random;
}  // namespace engine

namespace Tarvo {

/// Set up on its first frame: announces the environment (which builds the terrain), then places the cars.
/// In the multi-racer mode (IO mode: the configuration's fake-multiplayer cohort, or a tournament) opponents
/// race too and `cars` is kept ordered from last place to first.
class Level : public engine::Component {
public:
    // Static events.
    static inline engine::Event<EnviroType> OnEnviroTypeUpdate;
    /// Every level is set in this environment instead of the one it would choose (the command line's --enviro,
    /// for pictures); none: the levels choose.
    static inline std::optional<EnviroType> pictureEnviro;
    /// Every frame outside the end of a race: the player's progress fraction and the leading opponent's, or -1.
    static inline engine::Event<float, float> OnUpdateCarPos;
    /// The race's new currency total.
    static inline engine::Event<int> OnCurrencyUpdate;
    static inline engine::Event<> OnEndLevel;
    /// The vehicle was put back at a checkpoint.
    static inline engine::Event<> onRetry;
    /// The environment's background was hung under the main camera, with the global parallax speed it should
    /// take (0.7 in tournaments, else 1): the background's parallax joins this.
    static inline engine::Event<engine::Object&, float> OnBackgroundSpawned;

    // Authored in the level template.
    LevelType m_levelType = LevelType::Classic;
    engine::Ref<engine::Object> m_vehicleSpawner;
    engine::Ref<EndLevelTrigger> arrival;
    engine::Ref<engine::Object> directionalLight;
    engine::Ref<engine::Object> m_fakeIdContainer;
    engine::Ref<engine::ui::CanvasGroup> m_fakeIdCanvasGroup;
    EnviroType m_enviroType = EnviroType::Green;
    engine::Ref<engine::VirtualCamera> m_gameCamera;
    engine::Ref<CameraRig> m_cameraController;
    engine::Ref<EnviroSpawner> m_enviroSpawner;
    /// The course's checkpoints; random courses append theirs.
    std::vector<engine::Ref<Checkpoint>> checkpointList;

    /// Every car in the race, the player's included.
    std::vector<engine::Ref<Vehicle>> cars;

    LevelType levelType() const { return m_levelType; }
    Vehicle* vehicle() const { return m_vehicle.get(); }
    engine::Object* podium() const { return m_podium.get(); }
    int currencyCount() const { return m_currencyCount; }
    EnviroType GetEnviroType() const { return m_enviroType; }
    bool IOActive() const { return m_IOActive; }
    bool checkpointSet() const { return m_checkpointSet; }
    Checkpoint* lastCheckpoint() const { return m_checkpoint.get(); }
    const std::vector<engine::Ref<Vehicle>>& automatedCars() const { return m_automatedCars; }

    void AddLevelCurrency(int value);
    /// Writes a random course and moves the finish line to its end.
    void GenerateRandom(bool inEditor);
    /// Chooses the environment (classic levels change it every fourth completed level) and announces it.
    void SetEnviroType();
    /// Announces the given environment, without choice and ambience.
    void SetEnviroType(EnviroType enviroType);
    /// The race started: the name tags fade in.
    void OnLevelStart();
    void OnLevelWon();
    /// `y` is not used.
    void OnLevelFailed(float y);
    void SpawnVehicleAtStart();
    /// The retry from the last recorded checkpoint.
    void SpawnVehicleAtCheckpoint();
    /// (Re)creates the player's vehicle; with `spawnWithRaycast` one unit above the ground under `position`.
    void SpawnVehicle(glm::vec3 position, bool spawnWithRaycast);

    /// The player's progress towards the finish, 0 before the start and 1 past the finish.
    float ProgressOf(const Vehicle& car) const;
    /// Re-sorts `cars` by x (equal x keep their order) and tells the ranks when the order changed.
    void RankCheck();
    /// Draws come from engine::Random::Global() unless another source is given (it must outlive this one).
    void UseRandom(engine::Random& random) { m_random = &random; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnEnviroReady();
    void PlaceOpponents();
    void PlaceOpponent(int d);
    void PlacePodium();
    void SetCheckpoint(Checkpoint& checkpoint);
    void ShowCheckpointTxt();
    void AttachNameTag(Vehicle& car);
    void SetRaceCameraPriority(int priority);
    void SpawnBackground();
    engine::Random& random() const;

    engine::Ref<Vehicle> m_vehicle;
    engine::Ref<engine::Object> m_podium;
    std::vector<engine::Ref<Vehicle>> m_automatedCars;
    engine::Ref<Checkpoint> m_checkpoint;
    int m_currencyCount = 0;
    float m_baseXPos = 0.0f;
    bool m_IOActive = false;
    int m_cameraPrioritySave = 1;
    bool m_checkpointSet = false;
    engine::Random* m_random = nullptr;
};

}  // namespace Tarvo
