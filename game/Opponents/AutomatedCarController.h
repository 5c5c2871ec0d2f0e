// AutomatedCarController: the AI opponent of classic races: probes the ground instead of reading the touch, and
// drives at a speed factor that a rubber band recomputes every physics step from its gap to the player.
#pragma once

#include <cstdint>
#include <optional>

#include "Core/GameSettings.h"
#include "Vehicle/CarController.h"
#include "engine/core/Random.h"
#include "engine/physics/RaycastHit.h"

namespace Tarvo {

/// The points and layers of the opponent template the drivers probe from, and its tuning.
struct AutomatedCarParts {
    engine::Ref<engine::Object> frontDetection;  // at the nose
    engine::Ref<engine::Object> backDetection;   // at the tail
    std::uint32_t drivableLayers = 0;            // what the probes see
    float maxSpeed = 10.0f;                      // m/s: the chassis' horizontal speed limit at factor 1
    float minGroundDistanceToActivate = 2.0f;    // m: a probe nearer the ground than this turns the throttle on
};

/// Distances are metres along the course (+x), speeds metres per second, angles degrees. "Lead" is the
/// opponent's x minus the player's x. The factor `m_aiSpeed` scales the push, the wheel torques and the limits.
class AutomatedCarController : public CarController {
public:
    explicit AutomatedCarController(CarControllerParts parts = {}, AutomatedCarParts ai = {});

    bool isOpponent() const override { return true; }
    void SetPlayerCar(Vehicle& player, engine::Transform& arrival) override;
    /// Remembers the player and the finish; `aiRank` 0 for the first opponent sets the base factor.
    void SetAISpecificSettings(Vehicle& player, engine::Transform& arrival, int aiRank) override;
    /// The frame's decision: throttle, bridge and tipped-over state from the probes.
    virtual void AutomatedMovement();
    /// The three motor loops fade to silence over 0.5 s.
    void StopMotorSound();
    /// `percentage` of the base factor; pitched beyond 120° a random factor in [0.9, 1] instead.
    void SetAiSpeed(int percentage);

    /// The newer rules apply once the remote switch is on and the player has done enough levels.
    static bool UsesNewerRules(const GameSettings& game, int levelsDone);
    /// The base factor of the opponent `aiRank` under either rule set.
    static float BaseSpeed(bool newerRules, int aiRank, int levelsDone);
    /// Older rules: the absolute factor for opponent x, its lead and its progress q (0 start, 1 finish).
    static float OlderRubberBand(float x, float lead, float progress, int aiRank);
    /// Newer rules: the percentage of the base factor, random rows drawn from `random`.
    static int NewerRubberBandPercentage(float x, float lead, float progress, engine::Random& random);
    /// Whether a bridge cuts the push to a fifth: not for an opponent far ahead, which already crawls.
    static bool BridgeSlowsPush(float x, float lead);

    float aiSpeed() const { return m_aiSpeed; }
    float savedAiSpeed() const { return m_savedaiSpeed; }
    float maxSpeed() const { return m_maxSpeed; }
    float minGroundDistanceToActivate() const { return m_minGroundDistanceToActivate; }
    int aiRank() const { return m_aiRank; }
    bool isOnBack() const { return m_isOnBack; }
    bool isOnBridge() const { return m_isOnBridge; }
    /// The opponent's x over the finish line's x; 0 without a finish.
    float Progress() const;
    /// m the opponent is ahead of the player; 0 without a player.
    float Lead() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    /// The roof zone rests on `other`: it lies on one of the drivable layers.
    bool RestsOn(const engine::Collider& other) const;

    /// Evaluated anew on every call, as the player's count and the remote values may change between races.
    bool NewerRules() const;
    float ChassisX() const;
    std::optional<engine::RaycastHit> Probe(const engine::Ref<engine::Object>& from, glm::vec2 direction,
                                            float length) const;
    std::optional<engine::RaycastHit> ProbeDown(const engine::Ref<engine::Object>& from, float length) const {
        return Probe(from, {0.0f, -1.0f}, length);
    }
    /// The chassis' up axis against a ground normal.
    float AngleToNormal(glm::vec2 normal) const;
    /// The probes that decide the throttle: within reach of the ground they switch it on; `inclusive` counts a
    /// distance equal to the reach. Updates the angle to the ground when `trackAngle`.
    void ReadNearProbes(bool trackAngle, bool inclusive);
    /// Tipped over past `tipped` (the caller's own test): rights the car, on a bridge when the long probe says so.
    void DecideOnBack(bool tipped, const std::optional<engine::RaycastHit>& longHit);
    void PlaySmoke(bool play);
    bool AnyTireInContact() const;
    /// Records which tyres touch this step, as the player's drive does: the dust reads it.
    void NoteTireContacts();
    void DampWheelSpin(float divisor);
    void PushChassis(float force);
    void PushFrontWheel(float force);
    void TorqueChassis(float torque);
    /// Wheel torques, then the chassis' horizontal speed within [-`m_maxSpeed`, `forwardLimit`] and the wheels'
    /// spin within [-`backwardSpin`, `forwardSpin`] (°/s, forward is negative spin).
    void DriveWheels(float frontTorque, float backTorque, float forwardLimit, float forwardSpin, float backwardSpin);
    void UpdateTrails(bool alsoLogBridge);
    /// The physics step's drive with a tyre on the ground and the throttle on.
    virtual void DriveOnGround();
    /// Wheel torques and the limits, all scaled by `m_aiSpeed`.
    void DriveWheelsAtFactor();
    /// Log bridges hide the trails too.
    virtual bool LogBridgeHidesTrails() const { return false; }

    AutomatedCarParts m_ai;
    float m_maxSpeed = 10.0f;
    float m_minGroundDistanceToActivate = 2.0f;
    bool m_isOnBack = false;
    float m_aiSpeed = 1.0f;
    int m_aiRank = 1;
    engine::Ref<Vehicle> m_player;
    engine::Ref<engine::Object> m_arrival;
    float m_savedaiSpeed = 1.0f;
    float pulseMove = 0.5f;
    float pulseMoveTime = 0.5f;
    std::optional<engine::RaycastHit> frontHit;
    std::optional<engine::RaycastHit> backHit;

private:
    void OlderDecision();
    void NewerDecision();
};

}  // namespace Tarvo
