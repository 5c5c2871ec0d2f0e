// FlipModule: counts the turns of the player's car in the air and rewards a landing after a flip with a speed boost.
#pragma once

#include "Vehicle/CarController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/TrailRenderer.h"

namespace Tarvo {

/// The trails and the car it watches, as the vehicle template authors them.
struct FlipModuleParts {
    engine::Ref<CarController> linkedCar;
    engine::Ref<engine::TrailRenderer> leftTrailRenderer;   // the two flip trails
    engine::Ref<engine::TrailRenderer> rightTrailRenderer;
    engine::Ref<engine::TrailRenderer> speedBoostTrailRenderer;
};

/// While the car is off the ground two flip trails grow and the chassis' turn is summed (degrees, either way);
/// each time the sum passes 320° a flip is counted and its feedback shown. Landing after a counted flip boosts
/// the car by `m_speedBoostFactor` for `m_bonusDuration` s, shown by the boost trail; one boost per landing
/// however many turns. Switched off for good when the remote setting cohortPlayerFlip is 0.
class FlipModule : public engine::Component {
public:
    explicit FlipModule(FlipModuleParts parts = {});

    /// Flips counted since the module was created (read by the autopilot's report).
    int flipCount() const { return m_flipCount; }
    /// Landing boosts given since the module was created (one per landing after a flip).
    int boostCount() const { return m_boostCount; }
    bool isFlipping() const { return m_isFlipping; }
    bool hasFlipped() const { return m_hasFlipped; }
    /// Degrees turned since the phase opened or since the last counted flip.
    float actualLoopAngle() const { return m_actualLoopAngle; }

    float m_trailDuration = 0.5f;  // s: full lifetime of a trail's points
    float m_startDelay = 0.25f;    // s over which the flip trails grow
    float m_stopDelay = 0.5f;      // s over which the flip trails shrink after landing
    float m_bonusDuration = 1.5f;  // s the boost lasts
    float m_speedBoostFactor = 0.5f;  // 0.5 = +50 %

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine StartFlip();
    engine::Routine StopFlip();
    engine::Routine SpeedBoost();
    void CountTurn();
    void SetFlipTrails(float time);
    void EmitFlipTrails(bool emit);
    void CancelStart();
    void CancelStop();

    FlipModuleParts m_parts;
    bool m_isFlipping = false;
    bool m_hasFlipped = false;
    float m_actualLoopAngle = 0.0f;
    int m_flipCount = 0;
    int m_boostCount = 0;
    engine::RoutineHandle m_startRoutine;
    engine::RoutineHandle m_stopRoutine;
};

}  // namespace Tarvo
