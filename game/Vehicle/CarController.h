// CarController: the driving model of a vehicle: assembly from catalogue items, touch, ground probes, drive, air control, sound.
#pragma once

#include <vector>

#include "Core/UnlockableContentScriptable.h"
#include "Vehicle/CarBody.h"
#include "Vehicle/Tire.h"
#include "Vehicle/Trail.h"
#include "World/Flag.h"
#include "World/Vehicle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class AudioListener;
class Collider;
}  // namespace engine

namespace Tarvo {

/// The parts of the vehicle template a controller drives; the template fills every one.
struct CarControllerParts {
    engine::Ref<engine::Object> bodyParent;  // the car model is created under it
    engine::Ref<engine::ParticleSystem> smokePS;  // exhaust, plays while the throttle is held
    engine::Ref<engine::Object> crownAnimator;    // shown over the car in first place
    engine::Ref<engine::AudioSource> carAudioSourceLow;
    engine::Ref<engine::AudioSource> carAudioSourceHigh;
    engine::Ref<engine::AudioSource> carAudioSourceRoadContact;
    engine::Ref<engine::RigidBody> rigidBody;  // the chassis
    engine::Ref<Tire> frontTire;
    engine::Ref<Tire> backTire;
    engine::Ref<engine::Object> trailLeftTransform;   // anchors the two wheel trails follow
    engine::Ref<engine::Object> trailRightTransform;
    engine::Ref<engine::Object> roofZone;  // the trigger over the roof; it rides on the mounted model's roof line
};

/// The player's car, and the base of the AI drivers, which replace the touch by their own decisions.
/// Frame steps read the touch and probe the ground; physics steps (1/90 s) apply what they decided as impulses of
/// X × step, so X acts like a continuous force (N) or torque (N·m, unconverted). Angles are degrees, angular
/// velocities degrees per second; a positive torque turns counter-clockwise (nose up for a car facing +x).
class CarController : public Vehicle {
public:
    explicit CarController(CarControllerParts parts = {});
    ~CarController() override;

    /// Mounts the car model, paints it, mounts the tyres and the flag, and applies the player's selected car's
    /// physical data at its upgrade level (opponents drive with it too, whatever model they show).
    void Init(const UnlockableContentScriptable* car, const UnlockableContentScriptable* body,
              const UnlockableContentScriptable* wheel, const UnlockableContentScriptable* flag) override;
    /// Applies a car item's masses, torques, speeds and tyre friction at the player's saved upgrade level.
    void SetupCarUpgrades(const UnlockableContentScriptable& item);

    /// Multiplies wheel torques and forward push by 1 + `boostPercentage` (0.5 = +50 %) from the next frame on,
    /// once the car is past x = 0.
    void StartSpeedBoost(float boostPercentage) { m_speedBoost = 1.0f + boostPercentage; }
    void ClearSpeedBoost() { m_speedBoost = 1.0f; }
    /// Mounts a flag drawn at random from the catalogue, greyed (an opponent's). `originIndex` is not used.
    void InitOpponentFlag(int originIndex);

    /// Shows the crown in first place (rank 1); in the multi-racer mode the name plate is told as well.
    void UpdateRank(int rank) override;
    /// Crossed the finish line: throttle off, x and wheels frozen, chassis levelled over 1 s, motor faded out.
    void StopCar() override;
    /// The race was lost: throttle off, x and wheels frozen, motor faded out; the component keeps running.
    void LevelFailed() override;
    /// The race starts: the low motor loop swells to 0.3 over 1 s.
    void InitMotorAudioSource() override;
    /// On the podium: the chassis and the wheels are moved by code only, at rest.
    void SetCarKinematic() override;
    /// Follows the wheel spin with the three loops, smoothed: the two motor loops while the throttle is on (idle
    /// when it is off), the tyres' loop always; `volumeMultiplier` 1 for the player, 0.65 for AI.
    void MotorSound(float volumeMultiplier);

    /// The chassis' ground ray found ground within 2 m (read by the flip module).
    bool isGrounded = true;
    /// The rear / front tyre touches something this step.
    bool backTireGrounded = false;
    bool frontTireGrounded = false;
    /// Dust emitters handed over by a level element riding on the car; not read here.
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

    // Read access for the flip module, the HUD and tests.
    float speedBoost() const { return m_speedBoost; }
    float carTorque() const { return m_carTorque; }
    float frontSpeed() const { return m_frontSpeed; }
    float backSpeed() const { return m_backSpeed; }
    float carSpeed() const { return m_carSpeed; }
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    /// The upgrade level SetupCarUpgrades applied, and the wheel speed it gave (before the start zone scales it).
    int upgradeLevel() const { return m_upgradeLevel; }
    float upgradedWheelSpeed() const { return m_savedFrontSpeed; }
    /// Degrees between the chassis' up axis and the flattest ground normal under it.
    float carAngleToGround() const { return m_carAngleToGround; }
    /// s the chassis rested on the ground last time it did; -1 before it ever has.
    float restSeconds() const { return timeStay; }
    /// The trigger zone rests on the ground now (the righting torque acts and the motor does not).
    bool resting() const { return timeStartStay != -1.0f; }
    Tire* frontTire() const;
    Tire* backTire() const;
    CarBody* carBody() const;
    Flag* flag() const;
    const std::vector<engine::Ref<Trail>>& currentTrails() const { return m_currentTrails; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// True while the race runs and input is accepted.
    static bool RaceRunning();
    void SetWheelsRotationFrozen(bool frozen);
    /// Sets the motor values from the saved ones: 60 % behind x = 0 (the start zone), boosted past it.
    void ScaleMotor();
    void ProbeGround();
    void ReadTouch();
    void MotorHaptics();
    /// The bridge climbing help; true when it pushed this step.
    bool HelpOnBridge();
    void SettleAfterBridge();
    void Drive();
    void EmitTrails(bool emit);
    /// Freezes x and the wheels and silences the motor: what winning and losing share.
    void Halt();
    /// |ω| of the wheel spinning fastest forward, °/s.
    float FastestForwardSpin() const;
    /// SetupCarUpgrades with the player's selected car, when the selection is in the catalogue.
    void SetupSelectedCarUpgrades();
    /// Mounts the model and moves the roof zone onto its roof line (the chassis' own top for a model without one).
    void MountCarModel(const UnlockableContentScriptable& car);
    void MountFlag(const UnlockableContentScriptable& flag, bool greyed);
    void OnEquip(const UnlockableContentScriptable& item);
    engine::Routine MotorHapticPulse(float delay);
    /// The listener on the game's main camera, heard from when no player's car is there; nullptr without one.
    static engine::AudioListener* DefaultListener();

    CarControllerParts m_parts;
    float m_bareRoofY = 0.0f;  // m: the roof zone's height in the template, over the bare chassis
    engine::Ref<CarBody> m_carBody;
    engine::Ref<Flag> m_flag;
    float m_carTorque = 0.0f;
    float m_frontSpeed = 0.0f;
    float m_backSpeed = 0.0f;
    float m_carSpeed = 0.0f;
    float m_maxAngularVelocity = 0.0f;
    std::vector<engine::Ref<Trail>> m_currentTrails;
    float m_savedSpeed = 0.0f;
    float m_savedBackSpeed = 0.0f;
    float m_savedFrontSpeed = 0.0f;
    int m_upgradeLevel = 0;
    float m_speedBoost = 1.0f;
    bool m_motorHapticEnabled = true;
    bool m_isOnBridge = false;
    bool m_bridgeMove = false;
    float m_carAngleToGround = 0.0f;
    bool m_isFrontOnBridge = false;
    bool m_isBackOnBridge = false;
    bool m_IOActive = false;
    bool m_wheelsFrozen = false;
    float currentRefVelocityHigh = 0.0f;
    float currentRefVelocityLow = 0.0f;
    float currentRefVelocityHighPitch = 0.0f;
    float currentRefVelocityRoadContact = 0.0f;
    float timeStartStay = -1.0f;
    float timeStay = -1.0f;

    /// Counts the physics time spent past the vertical while racing; true once it is too long.
    bool StayedTipped();
    /// Ends the race as lost and stops this component: the car is stuck.
    void GiveUp();

    /// Remembers a collider the trigger zone rests on.
    void NoteRestingOn(engine::Collider& other);
    /// Forgets it; whether it was remembered. A collider that leaves ends the rest even when it has moved since
    /// to a layer the rest ignores (a broken plank does), or the car would neither drive nor give up.
    bool ForgetRestingOn(const engine::Collider& other);

private:
    std::vector<engine::Ref<engine::Collider>> m_restingOn;
    float m_tippedSeconds = 0.0f;
};

}  // namespace Tarvo
