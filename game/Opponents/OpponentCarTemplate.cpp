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

// m in the chassis' frame, at axle height: just outside the wheels, so a probe reaches the ground under the tyre.
// The classic driver probes just inside its axles (at 1.0): with its short reach, probes outside the wheels would
// read a crest or a dip ahead as air while its tyres are still on the ground, and it would stall on the climbs.
constexpr float kDetectionX = 1.4f;
constexpr float kClassicDetectionX = 0.8f;
constexpr float kDetectionY = -0.3f;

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
// m from a probe point to the ground within which the classic driver's throttle is on. Its tyres touch at about
// 0.75 below the points (more on a slope): a short reach lets go of the throttle as soon as the car leaves the
// ground, so it no longer turns over in the air on every hop (it holds the throttle there by rule); shorter still
// and it lets go on the climbs and stalls.
constexpr float kClassicReach = 0.92f;

/// What a template sets of its driver beyond the parts every opponent shares.
struct Tuning {
    float maxSpeed = kDefaultMaxSpeed;
    float reach = AutomatedCarParts{}.minGroundDistanceToActivate;
    float detectionX = kDetectionX;
};

AutomatedCarParts DetectionParts(engine::Object& root, const Tuning& tuning) {
    const GameConfig* config = GameServices::Current().config;
    AutomatedCarParts parts;
    parts.maxSpeed = tuning.maxSpeed;
    parts.minGroundDistanceToActivate = tuning.reach;
    parts.frontDetection = Point(root, "FrontDetection", {tuning.detectionX, kDetectionY, 0.0f});
    parts.backDetection = Point(root, "BackDetection", {-tuning.detectionX, kDetectionY, 0.0f});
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
void Build(engine::Object& root, const Tuning& tuning) {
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

void OpponentCarTemplate::Register() {
    // Opponents pass through the player's car and each other, as other players' ghosts would: only the course
    // stops them.
    engine::Physics::SetLayerCollision(kLayer, 0, false);
    engine::Physics::SetLayerCollision(kLayer, kLayer, false);
    engine::Templates::Register(std::string(kOpponentCar),
                                [](engine::Object& root) {
        Build<AutomatedCarController>(root, {kClassicMaxSpeed, kClassicReach, kClassicDetectionX});
    });
    // The second-generation driver sets its own limit from the player's experience.
    engine::Templates::Register(std::string(kNewOpponentCar),
                                [](engine::Object& root) { Build<NewAutomatedCarController>(root, {}); });
    engine::Templates::Register(std::string(kTournamentOpponentCar), [](engine::Object& root) {
        Build<TournamentAutomatedCarController>(root, {.maxSpeed = kTournamentMaxSpeed});
    });
}

}  // namespace Tarvo
