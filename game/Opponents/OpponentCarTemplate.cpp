#include "Opponents/OpponentCarTemplate.h"

#include <string>

#include "Core/GameConfig.h"
#include "Opponents/NewAutomatedCarController.h"
#include "Opponents/OpponentContent.h"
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

// m in the chassis' frame: just outside the wheels, at axle height, so a probe reaches the ground under the tyre.
constexpr glm::vec3 kFrontDetection{1.4f, -0.3f, 0.0f};
constexpr glm::vec3 kBackDetection{-1.4f, -0.3f, 0.0f};

engine::Object& Point(engine::Object& root, const char* name, glm::vec3 at) {
    engine::Object& point = root.scene().CreateObject(name, &root);
    point.transform().SetLocalPosition(at);
    return point;
}

// m/s at factor 1. The classic driver rides at 0.6 to 0.8 of it near the player, and the wheels' spin limit
// (the player's car data, also scaled) caps it below the player's cruising speed anyway: a high limit lets it
// keep up. Tournament drivers add one per place to theirs, around the player's cruising speed.
constexpr float kClassicMaxSpeed = 20.0f;
constexpr float kTournamentMaxSpeed = 11.0f;
constexpr float kDefaultMaxSpeed = 10.0f;

AutomatedCarParts DetectionParts(engine::Object& root, float maxSpeed) {
    const GameConfig* config = GameServices::Current().config;
    AutomatedCarParts parts;
    parts.maxSpeed = maxSpeed;
    parts.frontDetection = Point(root, "FrontDetection", kFrontDetection);
    parts.backDetection = Point(root, "BackDetection", kBackDetection);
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
void Build(engine::Object& root, float maxSpeed) {
    PlayerCarTemplate::Options options;
    options.tag = "Enemy";
    options.flipModule = false;
    options.audioListener = false;
    options.addController = [maxSpeed](engine::Object& car, const CarControllerParts& parts) -> CarController& {
        return car.AddComponent<Driver>(parts, DetectionParts(car, maxSpeed));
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

void OpponentCarTemplate::Register() {
    // Opponents pass through the player's car and each other, as other players' ghosts would: only the course
    // stops them.
    engine::Physics::SetLayerCollision(kLayer, 0, false);
    engine::Physics::SetLayerCollision(kLayer, kLayer, false);
    engine::Templates::Register(std::string(kOpponentCar),
                                [](engine::Object& root) { Build<AutomatedCarController>(root, kClassicMaxSpeed); });
    // The second-generation driver sets its own limit from the player's experience.
    engine::Templates::Register(std::string(kNewOpponentCar),
                                [](engine::Object& root) { Build<NewAutomatedCarController>(root, kDefaultMaxSpeed); });
    engine::Templates::Register(std::string(kTournamentOpponentCar), [](engine::Object& root) {
        Build<TournamentAutomatedCarController>(root, kTournamentMaxSpeed);
    });
}

}  // namespace Tarvo
