#include "Opponents/OpponentCarTemplate.h"

#include <string>

#include "Core/GameConfig.h"
#include "Opponents/NewAutomatedCarController.h"
#include "Opponents/OpponentContent.h"
#include "Opponents/OpponentTuningFile.h"
#include "Opponents/TournamentAutomatedCarController.h"
#include "Vehicle/PlayerCarTemplate.h"
#include "World/GameServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Tarvo {

namespace {

engine::Object& Point(engine::Object& root, const char* name, glm::vec2 at) {
    engine::Object& point = root.scene().CreateObject(name, &root);
    point.transform().SetLocalPosition({at, 0.0f});
    return point;
}

AutomatedCarParts DetectionParts(engine::Object& root, const OpponentTuning& tuning) {
    const GameConfig* config = GameServices::Current().config;
    AutomatedCarParts parts;
    parts.maxSpeed = tuning.maxSpeed;
    parts.minGroundDistanceToActivate = tuning.minGroundDistanceToActivate;
    parts.frontDetection = Point(root, "FrontDetection", tuning.frontDetection);
    parts.backDetection = Point(root, "BackDetection", tuning.backDetection);
    parts.drivableLayers = config != nullptr && config->game.groundLayerMask != 0
                               ? config->game.groundLayerMask
                               : 1u << engine::Physics::kTerrainLayer;
    return parts;
}

// m from the player's car: a rival's motor is heard whole within a car length or two, and not at all from a
// stretch of course away.
constexpr float kMotorHeardWhole = 8.0f;
constexpr float kMotorHeardUntil = 60.0f;

template <class Driver>
void Build(engine::Object& root, const OpponentTuning& tuning) {
    PlayerCarTemplate::Options options;
    options.tag = "Enemy";
    options.flipModule = false;
    options.audioListener = false;
    options.addController = [tuning](engine::Object& car, const CarControllerParts& parts) -> CarController& {
        return car.AddComponent<Driver>(parts, DetectionParts(car, tuning));
    };
    PlayerCarTemplate::Build(root, options);
    // Heard from the player's car: a rival's motor fades as it falls behind or pulls away.
    for (engine::AudioSource* source : root.GetComponentsInChildren<engine::AudioSource>(true)) {
        source->spatialBlend = 1.0f;
        source->minDistance = kMotorHeardWhole;
        source->maxDistance = kMotorHeardUntil;
    }
    for (engine::Collider* collider : root.GetComponentsInChildren<engine::Collider>(true)) {
        engine::Object& holder = collider->object();
        if (holder.layer() != engine::Physics::kIgnoreRaycastLayer) holder.SetLayer(OpponentCarTemplate::kLayer);
    }
}

}  // namespace

void OpponentCarTemplate::Register(const OpponentTunings& tunings) {
    // Opponents pass through the player's car and each other, as other players' ghosts would: only the course
    // stops them.
    engine::Physics::SetLayerCollision(kLayer, 0, false);
    engine::Physics::SetLayerCollision(kLayer, kLayer, false);
    const auto tuningOf = [&tunings](std::string_view name) {
        const auto found = tunings.find(name);
        return found != tunings.end() ? found->second : OpponentTuning{};
    };
    engine::Templates::Register(std::string(kOpponentCar), [tuning = tuningOf(kOpponentCar)](engine::Object& root) {
        Build<AutomatedCarController>(root, tuning);
    });
    // The second-generation driver sets its own limit from the player's experience.
    engine::Templates::Register(std::string(kNewOpponentCar), [tuning = tuningOf(kNewOpponentCar)](
                                                                  engine::Object& root) {
        Build<NewAutomatedCarController>(root, tuning);
    });
    engine::Templates::Register(std::string(kTournamentOpponentCar), [tuning = tuningOf(kTournamentOpponentCar)](
                                                                         engine::Object& root) {
        Build<TournamentAutomatedCarController>(root, tuning);
    });
}

}  // namespace Tarvo
