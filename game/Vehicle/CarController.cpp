/*
 * Builds a car from its items and drives it. Update reads the touch, scales the motor and probes
 * the ground once a frame; FixedUpdate turns what they left behind (isMoving, the scaled speeds,
 * the angle to the ground) into forces on the chassis and wheels. Two timers watch for a car that
 * cannot go on, one fed by the trigger callbacks and one by the chassis' rotation, and both end in
 * GiveUp. Init must run with the game services in place, and it mounts the model before painting,
 * because the paint, flag and roof height all belong to the model.
 */
#include "Vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "Core/SoundManager.h"
#include "Core/Vibration.h"
#include "Opponents/FakeId.h"
#include "Vehicle/CarBody.h"
#include "Vehicle/Suspension.h"
#include "Vehicle/Tire.h"
#include "Vehicle/Trail.h"
#include "Vehicle/WheelTrailManager.h"
#include "World/Flag.h"
#include "Core/GameManager.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "engine/math/Ease.h"
#include "engine/math/SmoothDamp.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace Tarvo {

namespace {

using engine::ForceMode;

constexpr float kStartZoneMotorFactor = 0.6f;  // the start zone (x < 0) holds the motor back, boost or not
constexpr float kProbeLength = 5.0f;           // m
// Shorter than the probe: ground hit 3 m below still gives the slope, but the car does not count
// as grounded.
constexpr float kGroundedDistance = 2.0f;      // m
constexpr float kBridgeHelpTorque = 180.0f;    // N·m
constexpr float kAirReleaseSpinDivisor = 1.5f;
constexpr float kRestTorqueFactor = 8.0f;      // rolls a car resting on its roof back onto its wheels
constexpr float kRestSpeed = 0.2f;             // m/s below which a resting chassis starts the stuck timer
constexpr float kStuckSeconds = 3.0f;
// Past the vertical for this long the car has not rolled back: rocking on its roof above the resting speed, or
// stood on its tail with its roof zone off the ground, it would otherwise never end the race.
constexpr float kTippedAngle = 90.0f;   // ° from upright
constexpr float kTippedSeconds = 4.0f;

/// Degrees between two unit vectors.
float AngleBetween(glm::vec2 a, glm::vec2 b) {
    // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN, so it
    // is clamped first.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

std::uint32_t GroundMask() { return GameServices::Current().config->game.groundLayerMask; }

// The share of the limit reached, for the sound: 600 of 1500 gives 0.4. A zero limit gives 0
// instead of a division by zero.
float Ratio(float spin, float limit) { return limit == 0.0f ? 0.0f : std::clamp(spin / limit, 0.0f, 1.0f); }

void ClampSpin(engine::RigidBody& wheel, float limit) {
    wheel.SetAngularVelocity(std::clamp(wheel.angularVelocity(), -limit, limit));
}

// A missing source is skipped. The callbacks hold a raw pointer to the source, so it has to exist
// for as long as the tween runs.
void FadeVolume(engine::AudioSource* source, float to, float duration, engine::Ease ease) {
    if (source == nullptr) return;
    engine::Tweens::To(
        source->object(), [source] { return source->volume; }, [source](float v) { source->volume = v; }, to,
        duration)
        .SetEase(ease);
}

}  // namespace

CarController::CarController(CarControllerParts parts) : m_parts(std::move(parts)) {
    // Read from the member, since the parameter has been moved from by now.
    rigidBody = m_parts.rigidBody;
    // The authored roof height is kept before any model moves the zone; MountCarModel falls back
    // on it for models without a roof of their own.
    if (m_parts.roofZone) m_bareRoofY = m_parts.roofZone->transform().localPosition().y;
}

CarController::~CarController() = default;

Tire* CarController::frontTire() const { return m_parts.frontTire.get(); }
Tire* CarController::backTire() const { return m_parts.backTire.get(); }
CarBody* CarController::carBody() const { return m_carBody.get(); }
Flag* CarController::flag() const { return m_flag.get(); }

// False without a GameManager too, so a car in a bare scene has its wheels frozen and its stuck
// timers idle.
bool CarController::RaceRunning() {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->canInput && game->gameState == GameState::InGame;
}

// ---- Assembly ----

void CarController::Init(const UnlockableContentScriptable* car, const UnlockableContentScriptable* body,
                         const UnlockableContentScriptable* wheel, const UnlockableContentScriptable* flag) {
    const GameServices& services = GameServices::Current();
    const GameSettings& game = services.config->game;
    m_IOActive = game.cohortFakeMulti != 0 || GameManager::isInTournament();
    // First, because it sets m_carBody, which the painting, the greying and the flag below all
    // need.
    if (car != nullptr) MountCarModel(*car);
    if (m_carBody && body != nullptr) m_carBody->Init(*body);
    for (Tire* tire : {frontTire(), backTire()}) {
        if (tire != nullptr && wheel != nullptr) tire->Init(*wheel, isOpponent(), game);
    }
    // The figures come from the player's selected car, not from the `car` argument, so an opponent
    // drives with the same figures whatever model it shows.
    SetupSelectedCarUpgrades();
    if (isOpponent()) {
        // After the body paint, which would otherwise replace the grey copy.
        if (m_carBody) m_carBody->Grey(game.opponentSaturation);
    } else if (flag != nullptr) {
        MountFlag(*flag, false);
    }
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) return;
    if (auto* low = m_parts.carAudioSourceLow.get()) sound->PlaySfxLoopOnSource(*low, "Motor Idle low", 0.0f);
    if (auto* high = m_parts.carAudioSourceHigh.get()) sound->PlaySfxLoopOnSource(*high, "Motor Idle high 2", 0.0f);
    if (auto* road = m_parts.carAudioSourceRoadContact.get()) sound->PlaySfxLoopOnSource(*road, "Tire on Rocks", 0.0f);
}

void CarController::SetupCarUpgrades(const UnlockableContentScriptable& item) {
    const GameServices& services = GameServices::Current();
    const CarDatas& d = item.carDatas;
    m_upgradeLevel = services.datas->selectedCarLevel();
    const CarStats s = d.GetCarStat(m_upgradeLevel, services.config->game.carUpgradeCount);
    m_carTorque = d.carTorque;
    // The saved values are the unscaled ones. ScaleMotor works the live ones out from them anew
    // each frame, so a boost does not pile up on itself.
    m_frontSpeed = m_backSpeed = m_savedFrontSpeed = m_savedBackSpeed = s.wheelSpeed;
    m_carSpeed = m_savedSpeed = s.acceleration;
    // A limit on the wheels' spin, used by Drive for clamping and by MotorSound as full revs, not
    // a road speed.
    m_maxAngularVelocity = d.maxSpeed;
    for (Tire* tire : {frontTire(), backTire()}) {
        if (tire != nullptr) tire->SetFriction(s.friction);
    }
    if (Tire* front = frontTire(); front != nullptr && front->rigidBody) front->rigidBody->SetMass(d.wheelFrontMass);
    if (Tire* back = backTire(); back != nullptr && back->rigidBody) back->rigidBody->SetMass(d.wheelBackMass);
    if (rigidBody) rigidBody->SetMass(d.carMass);
    Suspension::Tune(object());
}

void CarController::SetupSelectedCarUpgrades() {
    const GameDatas& datas = *GameServices::Current().datas;
    // When the selected car is not found, the figures set earlier stay in force.
    if (const auto* selected = datas.GetUnlockableContent(UnlockableContentType::CAR, datas.selectedCar())) {
        SetupCarUpgrades(*selected);
    }
}

void CarController::MountCarModel(const UnlockableContentScriptable& car) {
    engine::Object* model = scene().Instantiate(car.contentToLoad, m_parts.bodyParent.get());
    // A model that cannot be made leaves m_carBody null, and painting and flag mounting are then
    // skipped.
    m_carBody = model != nullptr ? model->GetComponent<CarBody>() : nullptr;
    // Kept as a pointer, so the item must outlive its use by this car.
    carItem = &car;
    // The model's roof collides as the chassis does (an opponent's passes through the player's car).
    if (model != nullptr) {
        for (engine::Collider* collider : model->GetComponentsInChildren<engine::Collider>(true)) {
            collider->object().SetLayer(object().layer());
        }
    }
    if (!m_parts.roofZone) return;
    // A model with m_roofY 1.2 puts the zone at 1.2 m. One with 0 gets the authored height back,
    // even after a model with a roof was mounted before it.
    const float roofY = m_carBody && m_carBody->m_roofY > 0.0f ? m_carBody->m_roofY : m_bareRoofY;
    // A shape keeps the place it was built at: the zone is built again where it now sits.
    engine::Object& zone = *m_parts.roofZone;
    // Remembered so that a zone switched off before the swap is not switched on by it.
    const bool active = zone.activeSelf();
    zone.SetActive(false);
    zone.transform().SetLocalPosition({0.0f, roofY, 0.0f});
    zone.SetActive(active);
}

void CarController::MountFlag(const UnlockableContentScriptable& flag, bool greyed) {
    // The flag hangs on the car model, so a car without a model or a mount gets none.
    if (!m_carBody || !m_carBody->flagTransform) return;
    engine::Object* model = scene().Instantiate(flag.contentToLoad, m_carBody->flagTransform.get());
    m_flag = model != nullptr ? model->GetComponent<Flag>() : nullptr;
    if (m_flag && rigidBody) m_flag->Init(greyed, *rigidBody);
}

void CarController::InitOpponentFlag(int /*originIndex*/) {
    const auto& flags = GameServices::Current().assets->unlockableFlagScriptableArray;
    // Checked before the draw, since an empty list has no index to pick.
    if (flags.empty()) return;
    const auto pick = static_cast<std::size_t>(engine::Random::Global().Range(0, static_cast<int>(flags.size())));
    MountFlag(flags[pick], true);
}

// ---- Lifecycle ----

void CarController::Awake() {
    // Opponents stop here: they do not take over the ear, and equipping or upgrading does not
    // change them in mid-race.
    if (isOpponent()) return;
    // The player's car carries the scene's ear while it exists (the camera's is the default).
    if (engine::AudioListener* ear = DefaultListener()) ear->SetEnabled(false);
    Listen(GameDatas::onEquipUnlockableContentAction,
           [this](const UnlockableContentScriptable& item) { OnEquip(item); });
    // A paid upgrade reaches the car on screen at once, not at the next level.
    Listen(GameDatas::onCarUpgraded, [this](int) { SetupSelectedCarUpgrades(); });
}

void CarController::Start() {
    m_currentTrails.clear();
    WheelTrailManager* pool = WheelTrailManager::Instance();
    if (pool == nullptr) return;
    for (const auto& anchor : {m_parts.trailRightTransform, m_parts.trailLeftTransform}) {
        Trail* trail = pool->GetWheel();
        // Checked before the trail is marked, so a missing anchor does not take a trail out of the
        // pool.
        if (trail == nullptr || !anchor) continue;
        // Claims the trail; OnDestroy clears the mark so that another car can have it.
        trail->isUsed = true;
        trail->LinkConstraints(anchor->transform());
        m_currentTrails.emplace_back(trail);
    }
}

void CarController::OnDestroy() {
    // Before the opponent check, because opponents borrow trails as well.
    for (const auto& trail : m_currentTrails) {
        if (trail) trail->isUsed = false;
    }
    if (isOpponent()) return;
    // A car put back at a checkpoint is made before this one goes, and keeps the ear.
    const auto* audio = scene().GetSystem<engine::AudioSystem>();
    if (audio != nullptr && audio->listener() != nullptr) return;
    if (engine::AudioListener* ear = DefaultListener()) ear->SetEnabled(true);
}

engine::AudioListener* CarController::DefaultListener() {
    const GameManager* game = GameManager::Instance();
    engine::Object* camera = game != nullptr ? game->mainCameraObject.get() : nullptr;
    return camera != nullptr ? camera->GetComponent<engine::AudioListener>() : nullptr;
}

// ---- Frame step ----

void CarController::Update() {
    // Outside a running race nothing below runs, so touches on menus or during the countdown do
    // not reach isMoving.
    if (!RaceRunning()) {
        SetWheelsRotationFrozen(true);
        return;
    }
    SetWheelsRotationFrozen(false);
    ScaleMotor();
    ProbeGround();
    // Before the haptics and the sound, so both answer a press in the frame it arrives.
    // FixedUpdate reads the same isMoving.
    ReadTouch();
    MotorHaptics();
    MotorSound(1.0f);
}

void CarController::SetWheelsRotationFrozen(bool frozen) {
    // Freezing resets the body's mass data, so do it only on a change.
    if (m_wheelsFrozen == frozen) return;
    m_wheelsFrozen = frozen;
    for (Tire* tire : {frontTire(), backTire()}) {
        if (tire != nullptr && tire->rigidBody) tire->rigidBody->SetFreezeRotation(frozen);
    }
}

void CarController::ScaleMotor() {
    const bool inStartZone = rigidBody && rigidBody->position().x < 0.0f;
    // In the start zone 0.6 replaces the boost instead of multiplying it: with a saved speed of
    // 1000 and a boost of 1.5, the motor gives 600 before x = 0 and 1500 after it.
    const float factor = inStartZone ? kStartZoneMotorFactor : m_speedBoost;
    m_backSpeed = m_savedBackSpeed * factor;
    m_frontSpeed = m_savedFrontSpeed * factor;
    m_carSpeed = m_savedSpeed * factor;
}

void CarController::ProbeGround() {
    m_isOnBridge = false;
    if (!rigidBody) return;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene());
    const std::uint32_t mask = GroundMask();
    const glm::vec2 down{0.0f, -1.0f};
    const glm::vec2 up = glm::vec2(rigidBody->transform().up());
    const auto chassisHit = world.Raycast(rigidBody->position(), down, kProbeLength, mask);
    // With nothing within 5 m the angle keeps its last measured value, while the bridge flag has
    // already been cleared.
    if (!chassisHit) return;
    // The smallest of up to three angles is kept, the chassis' first and then each wheel's. With
    // 60° under the chassis and 35° under the front wheel the result is 35°, and a back wheel over
    // a gap brings it down to 0.
    m_carAngleToGround = AngleBetween(up, chassisHit->normal);
    isGrounded = chassisHit->distance <= kGroundedDistance;
    m_isOnBridge = chassisHit->object != nullptr && chassisHit->object->CompareTag("Bridge");
    const auto probeWheel = [&](const Tire* tire, bool& wheelOnBridge) {
        if (tire == nullptr || !tire->rigidBody) return;
        const auto hit = world.Raycast(tire->rigidBody->position(), down, kProbeLength, mask);
        // A wheel over nothing counts as level ground: it must not make the car look steep.
        m_carAngleToGround = std::min(m_carAngleToGround, hit ? AngleBetween(up, hit->normal) : 0.0f);
        if (hit && hit->object != nullptr && hit->object->CompareTag("Bridge")) {
            wheelOnBridge = true;
            m_isOnBridge = true;
        }
    };
    probeWheel(frontTire(), m_isFrontOnBridge);
    probeWheel(backTire(), m_isBackOnBridge);
}

void CarController::ReadTouch() {
    const engine::TouchInput& input = engine::TouchInput::Of(scene());
    // Between the two phases below nothing changes: isMoving holds from the press until the
    // release.
    if (input.touchCount() == 0) return;
    const engine::TouchPhase phase = input.GetTouch(0).phase;
    if (phase == engine::TouchPhase::Began) {
        if (auto* smoke = m_parts.smokePS.get()) smoke->Play();
        isMoving = true;
        // Lets a new press pulse at once, even while the pause after an earlier pulse is still
        // running.
        m_motorHapticEnabled = true;
    } else if (phase == engine::TouchPhase::Ended) {
        if (auto* smoke = m_parts.smokePS.get()) smoke->Stop();
        isMoving = false;
    }
}

float CarController::FastestForwardSpin() const {
    const Tire* front = frontTire();
    const Tire* back = backTire();
    if (front == nullptr || back == nullptr || !front->rigidBody || !back->rigidBody) return 0.0f;
    // Driving forward spins the wheels negatively, as Drive's minus sign shows, so the smaller
    // value is the faster forward one: -900 and -600 give 900.
    return std::fabs(std::min(front->rigidBody->angularVelocity(), back->rigidBody->angularVelocity()));
}

void CarController::MotorHaptics() {
    if (!isMoving || !m_motorHapticEnabled) return;
    const float spin = FastestForwardSpin();
    // Faster wheels pulse more often: a spin of 250 or less waits the full 0.8 s, 500 waits 0.4 s.
    // Zero is handled apart, as it cannot be divided by.
    const float delay = spin == 0.0f ? 0.8f : std::min(200.0f / spin, 0.8f);
    StartRoutine(MotorHapticPulse(delay));
}

// The flag keeps pulses from overlapping: while it is down MotorHaptics starts none, and it rises
// again after the delay. Short delays mean fast wheels and get the stronger presets: 0.4 s is a
// light impact, 0.08 s a medium one.
engine::Routine CarController::MotorHapticPulse(float delay) {
    m_motorHapticEnabled = false;
    if (delay > 0.5f) {
        Vibration::Haptic(engine::HapticPreset::Selection);
    } else if (delay > 0.1f) {
        Vibration::Haptic(engine::HapticPreset::LightImpact);
    } else {
        Vibration::Haptic(engine::HapticPreset::MediumImpact);
    }
    co_await engine::Wait{delay};
    m_motorHapticEnabled = true;
}

void CarController::MotorSound(float volumeMultiplier) {
    const float dt = engine::Time::deltaTime();
    const float spin = FastestForwardSpin();
    // On the ground the wheels roll on at the car's speed once the finger lifts: read alone, their spin held the
    // motor at full revs while coasting. The motor's loops follow the spin while the motor drives the wheels and
    // idle otherwise; the tyres' loop follows the wheels whatever the motor does.
    const float motorSpin = isMoving ? spin : 0.0f;
    // The half ratio tops out at half the limit. With a limit of 1000 and a spin of 600, full is
    // 0.6 and half is 1, so the high loop heads for volume 0.24 and pitch 1.3, the low one for
    // volume 0.8.
    const float full = Ratio(motorSpin, m_maxAngularVelocity);
    const float half = Ratio(motorSpin, m_maxAngularVelocity * 0.5f);
    const float rolling = Ratio(spin, m_maxAngularVelocity * 0.5f);
    if (auto* high = m_parts.carAudioSourceHigh.get()) {
        // Each smoothed value has a velocity variable of its own that carries over between frames;
        // sharing one between two values would upset both.
        high->volume = engine::SmoothDamp(high->volume, volumeMultiplier * 0.4f * full, currentRefVelocityHigh, 0.3f, dt);
        high->pitch = engine::SmoothDamp(high->pitch, 1.0f + 0.3f * half, currentRefVelocityHighPitch, 0.3f, dt);
    }
    if (auto* low = m_parts.carAudioSourceLow.get()) {
        low->volume = engine::SmoothDamp(low->volume, volumeMultiplier * (0.3f + 0.5f * half), currentRefVelocityLow,
                                         0.1f, dt);
    }
    if (auto* road = m_parts.carAudioSourceRoadContact.get()) {
        const Tire* front = frontTire();
        const Tire* back = backTire();
        const bool touching = (front != nullptr && front->contactCount > 0) || (back != nullptr && back->contactCount > 0);
        // In the air the tyre noise dies away with a smoothing time of 0.1 s, against 0.3 s on the
        // ground. Both branches share one velocity, so the volume does not jump at take-off or
        // landing.
        road->volume = touching ? engine::SmoothDamp(road->volume, volumeMultiplier * 0.6f * rolling,
                                                     currentRefVelocityRoadContact, 0.3f, dt)
                                : engine::SmoothDamp(road->volume, 0.0f, currentRefVelocityRoadContact, 0.1f, dt);
    }
}

// ---- Physics step ----

void CarController::FixedUpdate() {
    if (!rigidBody) return;
    // Checked before any force is applied, as a car that gives up here is finished.
    if (StayedTipped()) {
        GiveUp();
        return;
    }
    // Settling is considered only in a step that gave no help, so it does not cancel the push just
    // applied.
    if (!HelpOnBridge()) SettleAfterBridge();
    Tire* front = frontTire();
    Tire* back = backTire();
    const float step = engine::Time::fixedDeltaTime();
    // -1 means the chassis is not resting on its roof zone. While it rests, holding only rolls it,
    // with eight times the usual torque, and the return skips driving, air control and the trails.
    if (timeStartStay != -1.0f) {
        if (isMoving) rigidBody->AddTorque(-kRestTorqueFactor * m_carTorque * step, ForceMode::Impulse);
        return;
    }
    backTireGrounded = back != nullptr && back->contactCount > 0;
    frontTireGrounded = front != nullptr && front->contactCount > 0;
    if (!backTireGrounded && !frontTireGrounded) {
        if (isMoving) {
            // A torque times the step is the impulse it gives in that step, so the turn does not
            // depend on the step length. The forces below are scaled in the same way.
            rigidBody->AddTorque(-m_carTorque * step, ForceMode::Impulse);
        } else {
            for (Tire* tire : {front, back}) {
                if (tire != nullptr && tire->rigidBody) {
                    // Applied in each physics step, so the spin dies away quickly once the finger
                    // is up in the air: 30 becomes 20, then 13.3.
                    tire->rigidBody->SetAngularVelocity(tire->rigidBody->angularVelocity() / kAirReleaseSpinDivisor);
                }
            }
        }
    } else if (isMoving) {
        Drive();
    }
    // backTireGrounded is true only when there is a back tyre, so it has to be tested before
    // contactType is read through the pointer.
    EmitTrails(isMoving && backTireGrounded && back->contactType != "Bridge" && back->contactType != "LogBridge");
}

bool CarController::HelpOnBridge() {
    if (!isMoving || !m_isOnBridge) return false;
    const Tire* front = frontTire();
    const Tire* back = backTire();
    const bool touching = (front != nullptr && front->contactCount > 0) || (back != nullptr && back->contactCount > 0);
    bool help = false;
    // Above 50° help needs a wheel on something or little forward speed: at 60° in the air, a car
    // doing 3 m/s gets none and one doing 1 m/s does. Above 80° neither condition matters.
    if (m_carAngleToGround > 50.0f && (touching || rigidBody->velocity().x < 2.0f)) {
        if (m_isFrontOnBridge || m_isBackOnBridge) m_bridgeMove = true;
        help = true;
    } else if (m_carAngleToGround > 80.0f) {
        m_bridgeMove = true;
        help = true;
    }
    if (!help) return false;
    const float step = engine::Time::fixedDeltaTime();
    // Positive torque lifts the nose, while the front wheel is pulled along the chassis' own
    // forward axis. The normal driving forces of the same step still come on top.
    rigidBody->AddTorque(kBridgeHelpTorque * step, ForceMode::Impulse);
    if (front != nullptr && front->rigidBody) {
        const glm::vec2 forward = glm::vec2(rigidBody->transform().right());
        front->rigidBody->AddForce(forward * (m_carSpeed * step), ForceMode::Impulse);
    }
    return true;
}

void CarController::SettleAfterBridge() {
    // Help starts above 50° and is wound up only below 20°, so a car wavering between the two is
    // not braked halfway.
    if (!m_bridgeMove || m_carAngleToGround >= 20.0f) return;
    // Cleared so that the braking happens once for each helped climb. Wheel spin is removed and
    // chassis spin halved, or the help torque would carry the car on past level.
    m_bridgeMove = false;
    for (Tire* tire : {frontTire(), backTire()}) {
        if (tire != nullptr && tire->rigidBody) tire->rigidBody->SetAngularVelocity(0.0f);
    }
    rigidBody->SetAngularVelocity(rigidBody->angularVelocity() * 0.5f);
}

void CarController::Drive() {
    const float step = engine::Time::fixedDeltaTime();
    const glm::vec2 forward = glm::vec2(rigidBody->transform().right());
    // Along the chassis' own axis, so on a slope the push points up the slope.
    rigidBody->AddForce(forward * (m_carSpeed * step), ForceMode::Impulse);
    const std::pair<Tire*, float> wheels[] = {{frontTire(), m_frontSpeed}, {backTire(), m_backSpeed}};
    for (const auto& [tire, torque] : wheels) {
        if (tire == nullptr || !tire->rigidBody) continue;
        tire->rigidBody->AddTorque(-torque * step, ForceMode::Impulse);
        // After the torque, so a step cannot leave a wheel above the limit. Wheels are clamped
        // only here, while the motor drives them on the ground.
        ClampSpin(*tire->rigidBody, m_maxAngularVelocity);
    }
}

void CarController::EmitTrails(bool emit) {
    for (const auto& trail : m_currentTrails) {
        if (trail) trail->Emit(emit);
    }
}

// ---- Stuck rule ----

void CarController::OnTriggerStay(engine::Collider& other) {
    if (!RaceRunning() || !rigidBody) return;
    // The mask holds one bit per layer, so the other object's layer number is turned into its bit
    // first.
    if ((GroundMask() & (1u << other.object().layer())) == 0) return;
    NoteRestingOn(other);
    // Low speed is needed only to start the timer. Once it runs, a car rocking faster than 0.2 m/s
    // is still being timed, and only OnTriggerExit stops it: started at 12 s, it gives up once 15
    // s have passed.
    if (timeStartStay == -1.0f && glm::length(rigidBody->velocity()) < kRestSpeed) timeStartStay = engine::Time::time();
    if (timeStartStay == -1.0f) return;
    timeStay = engine::Time::time() - timeStartStay;
    if (timeStay <= kStuckSeconds) return;
    GiveUp();
}

bool CarController::StayedTipped() {
    // The rotation is not wrapped, so it is brought to within 180° of upright first: 350° counts
    // as -10° and is fine, 460° counts as 100° and is tipped.
    const bool over = RaceRunning() && std::fabs(std::remainder(rigidBody->rotation(), 360.0f)) > kTippedAngle;
    // The time must be unbroken: a single step back within 90°, or a pause in the race, starts it
    // from zero.
    m_tippedSeconds = over ? m_tippedSeconds + engine::Time::fixedDeltaTime() : 0.0f;
    return m_tippedSeconds > kTippedSeconds;
}

void CarController::GiveUp() {
    if (Level* level = GameManager::currentLevel()) level->OnLevelFailed(0.0f);
    // Done even when there is no level to report the failure to.
    SetEnabled(false);
}

void CarController::OnTriggerExit(engine::Collider& other) {
    if (!RaceRunning()) return;
    // Forgotten before the layer test, so a collider that was moved off the ground layers while
    // the car lay on it still stops the timer when it leaves.
    const bool rested = ForgetRestingOn(other);
    if (!rested && (GroundMask() & (1u << other.object().layer())) == 0) return;
    timeStartStay = -1.0f;
}

// The trigger reports the same collider again and again, so known ones are skipped. Entries whose
// collider is gone are dropped when a new one is added.
void CarController::NoteRestingOn(engine::Collider& other) {
    for (const auto& known : m_restingOn) {
        if (known.get() == &other) return;
    }
    std::erase_if(m_restingOn, [](const engine::Ref<engine::Collider>& known) { return known.get() == nullptr; });
    m_restingOn.emplace_back(other);
}

bool CarController::ForgetRestingOn(const engine::Collider& other) {
    return std::erase_if(m_restingOn, [&other](const engine::Ref<engine::Collider>& known) {
               return known.get() == &other;
           }) > 0;
}

// ---- Equipment ----

void CarController::OnEquip(const UnlockableContentScriptable& item) {
    switch (item.contentType) {
        case UnlockableContentType::BODY:
            // Takes the body recorded as equipped in the game data, not `item` itself.
            if (m_carBody) m_carBody->Init(*GameServices::Current().datas);
            break;
        case UnlockableContentType::WHEEL:
            for (Tire* tire : {frontTire(), backTire()}) {
                if (tire != nullptr) tire->Init(item, isOpponent(), GameServices::Current().config->game);
            }
            break;
        case UnlockableContentType::FLAG:
            if (m_flag) m_flag->object().Destroy();
            // MountFlag can return without setting a flag, so the old one is cleared here first.
            m_flag = nullptr;
            MountFlag(item, false);
            break;
        case UnlockableContentType::CAR: {
            engine::Object* flagObject = m_flag ? &m_flag->object() : nullptr;
            // The flag rides out the model swap on the root, then moves to the new model's mount.
            if (flagObject != nullptr) flagObject->SetParent(&object());
            if (m_carBody) m_carBody->object().Destroy();
            MountCarModel(item);
            if (m_carBody) {
                // The new model arrives in its own material and has to be given the equipped paint
                // again.
                m_carBody->Init(*GameServices::Current().datas);
                if (flagObject != nullptr && m_carBody->flagTransform) {
                    flagObject->SetParent(m_carBody->flagTransform.get(), false);
                    flagObject->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
                }
            }
            // Uses the item in hand, so it does not depend on the selection in the game data
            // having changed already.
            SetupCarUpgrades(item);
            break;
        }
        case UnlockableContentType::FX:
            break;
    }
}

// ---- Other operations ----

void CarController::UpdateRank(int rank) {
    Vehicle::UpdateRank(rank);
    if (auto* crown = m_parts.crownAnimator.get()) crown->SetActive(rank == 1);
    // The crown above is for every car, the rank on the floating tag only for races with the fake
    // multiplayer or a tournament.
    if (!m_IOActive || !fakeId) return;
    if (auto* tag = fakeId->GetComponent<FakeId>()) tag->UpdateRank(rank);
}

void CarController::Halt() {
    isMoving = false;
    EmitTrails(false);
    // Only travel along the course is locked; a car halted in mid-air can still fall to the
    // ground.
    if (rigidBody) rigidBody->SetFreezeX(true);
    SetWheelsRotationFrozen(true);
    FadeVolume(m_parts.carAudioSourceLow.get(), 0.0f, 0.3f, engine::Ease::OutSine);
    FadeVolume(m_parts.carAudioSourceHigh.get(), 0.0f, 1.0f, engine::Ease::InOutSine);
}

void CarController::StopCar() {
    Halt();
    if (rigidBody) {
        engine::RigidBody* chassis = rigidBody.get();
        // Level out the short way round: the body's rotation is not wrapped.
        const float level = 360.0f * std::round(chassis->rotation() / 360.0f);
        engine::Tweens::To(
            object(), [chassis] { return chassis->rotation(); },
            [chassis](float degrees) { chassis->SetRotation(degrees); }, level, 1.0f);
    }
    SetEnabled(false);
    FadeVolume(m_parts.carAudioSourceRoadContact.get(), 0.0f, 0.3f, engine::Ease::InOutSine);
}

// Unlike StopCar, it neither levels the car nor disables the component, and the tyre loop is not
// faded.
void CarController::LevelFailed() { Halt(); }

void CarController::InitMotorAudioSource() {
    // 0.3 is also the low loop's target in MotorSound at zero spin, so the idle carries on at the
    // same level when the race starts.
    FadeVolume(m_parts.carAudioSourceLow.get(), 0.3f, 1.0f, engine::Ease::OutBack);
}

void CarController::SetCarKinematic() {
    for (engine::RigidBody* body : {rigidBody.get(), frontTire() != nullptr ? frontTire()->rigidBody.get() : nullptr,
                                    backTire() != nullptr ? backTire()->rigidBody.get() : nullptr}) {
        if (body == nullptr) continue;
        body->SetType(engine::BodyType::Kinematic);
        // A kinematic body ignores forces but keeps moving at the velocity it has, so both
        // velocities are cleared.
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
    for (Tire* tire : {frontTire(), backTire()}) {
        if (tire == nullptr) continue;
        glm::vec3 local = tire->transform().localPosition();
        // Both tyres go to the same height under the car, and their other coordinates stay as they
        // are.
        local.y = -0.4f;
        tire->transform().SetLocalPosition(local);
    }
}

}  // namespace Tarvo
