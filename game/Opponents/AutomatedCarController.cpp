/*
 * Drives a computer opponent in two steps. The frame step casts rays down from the nose and tail
 * and turns them into throttle, bridge and on-the-back flags; the physics step reads those flags,
 * picks a speed factor from the gap to the player and applies pushes, torques and limits.
 * NewerRules chooses between two rule sets for both steps. The trigger callbacks track resting on
 * the roof through timeStartStay, where -1 means not resting, and while it runs the normal drive
 * is skipped. SetAISpecificSettings supplies the player, the finish and the base factor that the
 * physics step relies on.
 */
#include "Opponents/AutomatedCarController.h"

#include <algorithm>
#include <cmath>

#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "Vehicle/Tire.h"
#include "Vehicle/Trail.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Ease.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace Tarvo {

namespace {

using engine::ForceMode;

constexpr float kNearProbeLength = 5.0f;    // m
constexpr float kLongProbeLength = 10.0f;   // m
constexpr float kStartX = 5.0f;             // m: the rubber bands hold back before it
constexpr float kLateProgress = 0.75f;      // past it an opponent level with the player eases off
constexpr float kTippedAngle = 50.0f;       // ° from the ground normal
// The newer rules measure pitch so that a level car reads 90: this is 25° nose-up, 21 is 69°
// nose-down and 120 is 30° nose-up.
constexpr float kSteepPitch = 115.0f;       // ° nose-up pitch from which the throttle pulses
constexpr float kNoseDownPitch = 21.0f;     // ° pitch below which the car is judged tipped over
constexpr float kWheeliePitch = 120.0f;     // ° pitch past which the factor is drawn at random
constexpr float kRightingTorque = 480.0f;   // N·m
constexpr float kRestTorqueFactor = 8.0f;
constexpr float kRestSpeed = 0.2f;          // m/s
constexpr float kBridgePush = 0.2f;
constexpr float kAirSpinDivisor = 1.5f;
const glm::vec4 kTrailColour{0.0f, 0.0f, 0.0f, 0.65f};

// Both vectors must have unit length. The clamp catches rounding that puts the dot product just
// past 1 or -1, where acos gives NaN.
float AngleBetween(glm::vec2 a, glm::vec2 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

bool Tagged(const std::optional<engine::RaycastHit>& hit, const char* tag) {
    return hit && hit->object != nullptr && hit->object->CompareTag(tag);
}

void FadeOut(engine::AudioSource* source) {
    if (source == nullptr) return;
    engine::Tweens::To(
        source->object(), [source] { return source->volume; }, [source](float v) { source->volume = v; }, 0.0f, 0.5f)
        .SetEase(engine::Ease::OutSine);
}

}  // namespace

// The limits are read from m_ai because `ai` has already been moved from; m_ai must therefore stay
// declared before them in the class.
AutomatedCarController::AutomatedCarController(CarControllerParts parts, AutomatedCarParts ai)
    : CarController(std::move(parts)), m_ai(std::move(ai)), m_maxSpeed(m_ai.maxSpeed),
      m_minGroundDistanceToActivate(m_ai.minGroundDistanceToActivate) {}

// ---- Rules ----

bool AutomatedCarController::UsesNewerRules(const GameSettings& game, int levelsDone) {
    return game.useNewAiDifficulty == 1 && levelsDone >= game.levelNo_NewAiDifficulty;
}

float AutomatedCarController::BaseSpeed(bool newerRules, int aiRank, int levelsDone) {
    const float rank = static_cast<float>(aiRank) / 10.0f;
    if (!newerRules) return std::max(rank + 0.6f, 0.6f);
    // Experience raises the opponents' pace until 350 levels, then stays.
    const float experience = levelsDone <= 350 ? static_cast<float>(levelsDone) * 0.001f : 0.35f;
    return std::max(rank + 0.3f, 0.3f) + experience;
}

// The first matching row wins, so the order of the tests matters. At x 100 with a lead of 10,
// progress 0.5 gives 0.5 and progress 0.8 gives 0.35; level with the player at progress 0.5, rank
// 2 gives 0.8.
float AutomatedCarController::OlderRubberBand(float x, float lead, float progress, int aiRank) {
    if (x <= kStartX) return 0.75f;
    if (lead > 25.0f) return 0.1f;
    if (lead > 15.0f) return 0.25f;
    if (lead > 5.0f) return progress < kLateProgress ? 0.5f : 0.35f;
    // Tested before the late-progress row, so an opponent far behind keeps the full factor right
    // up to the finish.
    if (lead < -25.0f) return 1.0f;
    if (progress >= kLateProgress) return 0.25f;
    return std::max(static_cast<float>(aiRank) / 10.0f + 0.6f, 0.5f);
}

int AutomatedCarController::NewerRubberBandPercentage(float x, float lead, float progress, engine::Random& random) {
    if (x <= kStartX) return 93;
    if (lead > 25.0f) return random.Range(75, 80);
    if (lead > 15.0f) return random.Range(90, 95);
    if (lead > 5.0f) return progress < kLateProgress ? random.Range(85, 95) : 100;
    if (lead < -25.0f) return 100;
    return progress >= kLateProgress ? 80 : 98;
}

bool AutomatedCarController::BridgeSlowsPush(float x, float lead) { return !(x > kStartX && lead > 25.0f); }

bool AutomatedCarController::NewerRules() const {
    const GameServices& services = GameServices::Current();
    // Without the configuration or the player's data the older rules apply.
    if (services.config == nullptr || services.datas == nullptr) return false;
    return UsesNewerRules(services.config->game, services.datas->totalLevelDoneCount());
}

// ---- Set-up ----

void AutomatedCarController::SetPlayerCar(Vehicle& player, engine::Transform& arrival) {
    m_player = player;
    m_arrival = arrival.object();
}

void AutomatedCarController::SetAISpecificSettings(Vehicle& player, engine::Transform& arrival, int aiRank) {
    SetPlayerCar(player, arrival);
    m_aiRank = aiRank;
    const GameDatas* datas = GameServices::Current().datas;
    // The saved copy stays at the base while m_aiSpeed changes, so repeated SetAiSpeed calls do
    // not compound: with a base of 0.6, 80 percent is 0.48 each time.
    m_aiSpeed = m_savedaiSpeed = BaseSpeed(NewerRules(), aiRank, datas != nullptr ? datas->totalLevelDoneCount() : 0);
}

void AutomatedCarController::SetAiSpeed(int percentage) {
    m_aiSpeed = static_cast<float>(percentage) / 100.0f * m_savedaiSpeed;
    // The draw replaces the percentage altogether and ignores the base factor; it is made afresh
    // on each call.
    if (m_carAngleToGround > kWheeliePitch) m_aiSpeed = engine::Random::Global().Range(0.9f, 1.0f);
}

void AutomatedCarController::StopMotorSound() {
    FadeOut(m_parts.carAudioSourceLow.get());
    FadeOut(m_parts.carAudioSourceHigh.get());
    FadeOut(m_parts.carAudioSourceRoadContact.get());
}

// ---- Lifecycle ----

void AutomatedCarController::Awake() { Listen(Level::OnEndLevel, [this] { StopMotorSound(); }); }

void AutomatedCarController::Start() {
    // The recolouring comes after the base start, so it works on whatever trails that call leaves
    // in m_currentTrails.
    CarController::Start();
    for (const auto& trail : m_currentTrails) {
        if (trail && trail->trailRenderer) trail->trailRenderer->def.startColor = kTrailColour;
    }
}

// ---- Measures ----

float AutomatedCarController::ChassisX() const { return position().x; }

float AutomatedCarController::Progress() const {
    const engine::Object* arrival = m_arrival.get();
    if (arrival == nullptr) return 0.0f;
    const float finish = arrival->transform().position().x;
    // Measured from x 0 and not clamped: with the finish at 200, x 150 gives 0.75, which already
    // counts as late, and a car past the line reads above 1. A finish at 0 would divide by zero.
    return finish == 0.0f ? 0.0f : ChassisX() / finish;
}

float AutomatedCarController::Lead() const {
    const Vehicle* player = m_player.get();
    // A lead of 0 puts an opponent without a player in the rubber bands' middle rows, as if the
    // two were level.
    return player == nullptr ? 0.0f : ChassisX() - player->position().x;
}

float AutomatedCarController::AngleToNormal(glm::vec2 normal) const {
    return rigidBody ? AngleBetween(glm::vec2(rigidBody->transform().up()), normal) : 0.0f;
}

std::optional<engine::RaycastHit> AutomatedCarController::Probe(const engine::Ref<engine::Object>& from,
                                                                glm::vec2 direction, float length) const {
    const engine::Object* point = from.get();
    // A missing probe point reads the same as no ground within reach.
    if (point == nullptr) return std::nullopt;
    return engine::PhysicsWorld::Of(scene()).Raycast(glm::vec2(point->transform().position()), direction, length,
                                                     m_ai.drivableLayers);
}

// ---- Frame step ----

void AutomatedCarController::Update() {
    const GameManager* game = GameManager::Instance();
    // Until input opens, the wheels are held and no decision is made, so isMoving and the other
    // flags keep their last values.
    if (game == nullptr || !game->canInput) {
        SetWheelsRotationFrozen(true);
        return;
    }
    SetWheelsRotationFrozen(false);
    AutomatedMovement();
    MotorSound(0.65f);
}

void AutomatedCarController::AutomatedMovement() {
    if (NewerRules()) {
        NewerDecision();
    } else {
        OlderDecision();
    }
}

void AutomatedCarController::ReadNearProbes(bool trackAngle, bool inclusive) {
    frontHit = ProbeDown(m_ai.frontDetection, kNearProbeLength);
    backHit = ProbeDown(m_ai.backDetection, kNearProbeLength);
    // Both flags are cleared first and the loop can only set them, so one close probe is enough:
    // with a reach of 2 m, a nose at 3.1 m and a tail at 1.2 m still turn the throttle on.
    m_isOnBridge = false;
    isMoving = false;
    const auto close = [&](const engine::RaycastHit& hit) {
        return inclusive ? hit.distance <= m_minGroundDistanceToActivate : hit.distance < m_minGroundDistanceToActivate;
    };
    for (const auto* hit : {&frontHit, &backHit}) {
        if (!*hit) continue;
        // The smallest angle wins, and a hit counts here even when it is too far to switch the
        // throttle on. A long-probe angle of 60° with a near one of 40° leaves 40°, below the
        // tipping limit of 50°.
        if (trackAngle) m_carAngleToGround = std::min(m_carAngleToGround, AngleToNormal((*hit)->normal));
        if (!close(**hit)) continue;
        m_isOnBridge = m_isOnBridge || Tagged(*hit, "Bridge");
        isMoving = true;
    }
}

void AutomatedCarController::DecideOnBack(bool tipped, const std::optional<engine::RaycastHit>& longHit) {
    // Relies on ReadNearProbes having just run. Close ground that is not a bridge overrules the
    // tipped test, so that test counts only with no ground in reach or over a bridge.
    if (isMoving && !m_isOnBridge) {
        m_isOnBack = false;
    } else if (tipped) {
        m_isOnBridge = Tagged(longHit, "Bridge");
        m_isOnBack = true;
        // The throttle is forced on because FixedUpdate reaches the righting torque in
        // DriveOnGround only while isMoving is set.
        isMoving = true;
    } else {
        m_isOnBack = false;
    }
}

void AutomatedCarController::OlderDecision() {
    const auto longHit = ProbeDown(m_ai.frontDetection, kLongProbeLength);
    // When the long probe misses, the previous angle stays, and ReadNearProbes can then only lower
    // it.
    if (longHit) m_carAngleToGround = AngleToNormal(longHit->normal);
    ReadNearProbes(true, false);
    DecideOnBack(m_carAngleToGround > kTippedAngle, longHit);
    PlaySmoke(isMoving);
}

void AutomatedCarController::NewerDecision() {
    const auto longHit = ProbeDown(m_ai.frontDetection, kLongProbeLength);
    // Measured against the world's x axis and not the ground, so it is known even when no probe
    // hits.
    if (rigidBody) m_carAngleToGround = AngleBetween({1.0f, 0.0f}, glm::vec2(rigidBody->transform().up()));
    ReadNearProbes(false, false);
    // Must follow ReadNearProbes, which resets isMoving and would wipe out the pulse.
    if (m_carAngleToGround > kSteepPitch) {
        // On a steep climb the throttle is held whatever the probes say, cut for one frame every period.
        pulseMove -= engine::Time::deltaTime();
        // With a period of 0.5 s at 60 frames per second, the throttle is on for about 30 frames
        // and then off for one.
        if (pulseMove < 0.0f) {
            isMoving = false;
            pulseMove = pulseMoveTime;
        } else {
            isMoving = true;
        }
    }
    // The pulse's cut survives this call: a pitch above 115 cannot also be below 21, so the tipped
    // branch does not switch the throttle back on.
    DecideOnBack(m_carAngleToGround < kNoseDownPitch, longHit);
    PlaySmoke(isMoving);
}

void AutomatedCarController::PlaySmoke(bool play) {
    engine::ParticleSystem* smoke = m_parts.smokePS.get();
    if (smoke == nullptr) return;
    // Play and Stop are called only when the state has to change, not on each frame.
    if (play && !smoke->isPlaying()) smoke->Play();
    if (!play && smoke->isPlaying()) smoke->Stop();
}

// ---- Physics step ----

bool AutomatedCarController::AnyTireInContact() const {
    const Tire* front = frontTire();
    const Tire* back = backTire();
    return (front != nullptr && front->contactCount > 0) || (back != nullptr && back->contactCount > 0);
}

void AutomatedCarController::NoteTireContacts() {
    const Tire* front = frontTire();
    const Tire* back = backTire();
    frontTireGrounded = front != nullptr && front->contactCount > 0;
    backTireGrounded = back != nullptr && back->contactCount > 0;
}

// Applied once per physics step, so the spin decays quickly: a divisor of 1.5 leaves about 30
// percent after three steps.
void AutomatedCarController::DampWheelSpin(float divisor) {
    for (Tire* tire : {frontTire(), backTire()}) {
        if (tire != nullptr && tire->rigidBody) {
            tire->rigidBody->SetAngularVelocity(tire->rigidBody->angularVelocity() / divisor);
        }
    }
}

void AutomatedCarController::PushChassis(float force) {
    const glm::vec2 forward = glm::vec2(rigidBody->transform().right());
    // Force times the step length, given as an impulse, adds the same momentum as a steady force
    // over that step. The push follows the chassis' own axis, so it points uphill on a climb.
    // Callers must have checked rigidBody.
    rigidBody->AddForce(forward * (force * engine::Time::fixedDeltaTime()), ForceMode::Impulse);
}

void AutomatedCarController::PushFrontWheel(float force) {
    Tire* front = frontTire();
    if (front == nullptr || !front->rigidBody) return;
    // The direction comes from the chassis because the wheel's own axes turn as it rolls.
    const glm::vec2 forward = glm::vec2(rigidBody->transform().right());
    front->rigidBody->AddForce(forward * (force * engine::Time::fixedDeltaTime()), ForceMode::Impulse);
}

void AutomatedCarController::TorqueChassis(float torque) {
    rigidBody->AddTorque(torque * engine::Time::fixedDeltaTime(), ForceMode::Impulse);
}

void AutomatedCarController::DriveWheels(float frontTorque, float backTorque, float forwardLimit, float forwardSpin,
                                         float backwardSpin) {
    const float step = engine::Time::fixedDeltaTime();
    const std::pair<Tire*, float> wheels[] = {{frontTire(), frontTorque}, {backTire(), backTorque}};
    for (const auto& [tire, torque] : wheels) {
        // Rolling forward is negative spin, so the sign is flipped and positive arguments drive
        // the car forward.
        if (tire != nullptr && tire->rigidBody) tire->rigidBody->AddTorque(-torque * step, ForceMode::Impulse);
    }
    glm::vec2 velocity = rigidBody->velocity();
    // Only the horizontal part is limited; falling and jumping speeds stay untouched. Reverse
    // keeps the full limit: at factor 0.5 and a maximum of 10 the range is -10 to 5. forwardLimit
    // must not drop below -m_maxSpeed, since clamp needs ordered bounds.
    velocity.x = std::clamp(velocity.x, -m_maxSpeed, forwardLimit);
    rigidBody->SetVelocity(velocity);
    for (Tire* tire : {frontTire(), backTire()}) {
        if (tire == nullptr || !tire->rigidBody) continue;
        tire->rigidBody->SetAngularVelocity(std::clamp(tire->rigidBody->angularVelocity(), -forwardSpin, backwardSpin));
    }
}

void AutomatedCarController::UpdateTrails(bool alsoLogBridge) {
    const Tire* back = backTire();
    const bool onBridge =
        back != nullptr && (back->contactType == "Bridge" || (alsoLogBridge && back->contactType == "LogBridge"));
    // The back tyre alone decides: it must touch something other than a bridge while the throttle
    // is on.
    EmitTrails(isMoving && back != nullptr && back->contactCount > 0 && !onBridge);
}

void AutomatedCarController::FixedUpdate() {
    if (!rigidBody) return;
    NoteTireContacts();
    // While the car rests on its roof, only this torque acts. The early return also skips
    // UpdateTrails, so the trails keep their last state.
    if (timeStartStay != -1.0f) {
        if (isMoving) TorqueChassis(-kRestTorqueFactor * m_carTorque);
        return;
    }
    // In the air the throttle turns the chassis; without it the wheels' spin is damped. On the
    // ground with the throttle off neither branch acts and the car coasts.
    if (!AnyTireInContact()) {
        if (isMoving) {
            TorqueChassis(-m_carTorque);
        } else {
            DampWheelSpin(kAirSpinDivisor);
        }
    } else if (isMoving) {
        DriveOnGround();
    }
    UpdateTrails(LogBridgeHidesTrails());
}

void AutomatedCarController::DriveOnGround() {
    // On its back the car is turned over while the front wheel is pulled forward. The rubber band
    // is not consulted, so the wheels below use the factor left from an earlier step.
    if (m_isOnBack) {
        TorqueChassis(kRightingTorque);
        PushFrontWheel(m_carSpeed);
    } else {
        const float x = ChassisX();
        const float lead = Lead();
        if (NewerRules()) {
            // This table yields a percentage of the base factor, whereas the older one below
            // yields the factor itself. Either must be set before the push and
            // DriveWheelsAtFactor, which both use it.
            SetAiSpeed(NewerRubberBandPercentage(x, lead, Progress(), engine::Random::Global()));
        } else {
            m_aiSpeed = OlderRubberBand(x, lead, Progress(), m_aiRank);
        }
        // The bridge cuts only the chassis push, not the wheel torques: at factor 0.5 the push
        // drops to 0.1 of m_carSpeed.
        const bool slowed = m_isOnBridge && BridgeSlowsPush(x, lead);
        PushChassis(m_carSpeed * m_aiSpeed * (slowed ? kBridgePush : 1.0f));
    }
    DriveWheelsAtFactor();
}

void AutomatedCarController::DriveWheelsAtFactor() {
    // The limits shrink along with the torques, so a factor of 0.25 caps a 10 m/s car at 2.5 m/s.
    const float spin = m_maxAngularVelocity * m_aiSpeed;
    DriveWheels(m_frontSpeed * m_aiSpeed, m_backSpeed * m_aiSpeed, m_maxSpeed * m_aiSpeed, spin, spin);
}

// ---- Resting on the roof ----

// The roof rests on whatever the opponent drives on: the terrain, and the rocks and planks lying on it.
bool AutomatedCarController::RestsOn(const engine::Collider& other) const {
    // The mask holds one bit per layer: layer 3 is tested with the value 8.
    return (m_ai.drivableLayers & (1u << other.object().layer())) != 0;
}

void AutomatedCarController::OnTriggerStay(engine::Collider& other) {
    if (!RestsOn(other) || !rigidBody) return;
    NoteRestingOn(other);
    // The clock starts only once the car has almost stopped, so a roof that merely brushes the
    // ground at speed does not count. After that the speed is not checked again here.
    if (timeStartStay == -1.0f && glm::length(rigidBody->velocity()) < kRestSpeed) timeStartStay = engine::Time::time();
    if (timeStartStay != -1.0f) timeStay = engine::Time::time() - timeStartStay;
}

void AutomatedCarController::OnTriggerExit(engine::Collider& other) {
    // ForgetRestingOn stands first so that it runs for each collider that leaves; the other order
    // would skip it on drivable layers. If the roof still touches something drivable, the next
    // OnTriggerStay can start the clock again from zero.
    if (ForgetRestingOn(other) || RestsOn(other)) timeStartStay = -1.0f;
}

}  // namespace Tarvo
