// Autopilot: drives the player's car through the real touch input, the way a steady player with one finger would.
#pragma once

#include "Vehicle/CarController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// Presses and releases the screen through the scene's TouchInput, so the car reads a touch exactly as from a
/// finger (the change shows on the next frame). Pitches are measured against the slope of the ground under the
/// chassis, so a steep climb is driven, not mistaken for a wheelie. On the ground it holds, and lets go while the
/// nose rises past `m_maxGroundPitch` until it is back under `m_resumeGroundPitch`. In the air it holds while the
/// nose points down (holding turns it up) and lets go when it points up too far or turns up too fast, to land on
/// its wheels.
class Autopilot : public engine::Component {
public:
    explicit Autopilot(engine::Ref<CarController> car) : m_car(std::move(car)) {}

    float m_maxGroundPitch = 25.0f;     // degrees, nose up from the ground's slope
    float m_resumeGroundPitch = 12.0f;  // degrees
    float m_airHoldBelowPitch = -5.0f;  // degrees: hold while the nose is lower
    float m_airReleasePitch = 10.0f;    // degrees
    float m_airMaxPitchRate = 150.0f;   // °/s nose up before letting go
    float m_groundProbeLength = 12.0f;  // m below the chassis; level ground is assumed past it

    /// Whether the autopilot's finger is down.
    bool holding() const { return m_holding; }

protected:
    void Update() override;
    /// Lifts the finger: a car replaced while held (a respawn) must not leave the screen pressed, or the next
    /// press would not read as a new touch.
    void OnDestroy() override;

private:
    bool WantsThrottle(const CarController& car) const;
    /// Degrees of the ground under the chassis, rising forward positive; 0 when none is in reach.
    float GroundSlope(const engine::RigidBody& chassis) const;
    void SetHolding(bool hold);

    engine::Ref<CarController> m_car;
    bool m_holding = false;
};

}  // namespace Tarvo
