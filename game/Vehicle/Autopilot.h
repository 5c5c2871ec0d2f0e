// Autopilot: drives the player's car through the real touch input, the way a steady player with one finger would.
#pragma once

#include <optional>

#include "Vehicle/CarController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// Presses and releases the screen through the scene's TouchInput, so the car reads a touch exactly as from a
/// finger (the change shows on the next frame). Pitches are measured against the slope of the ground under the
/// chassis, so a steep climb is driven, not mistaken for a wheelie. On the ground it holds, and lets go while the
/// nose rises past `m_maxGroundPitch` until it is back under `m_resumeGroundPitch` (lower limits in water), and
/// presses again when the car stands still. A car with both wheels free that stays still about level is perched
/// on a rock: it holds, so the turn rocks it off.
///
/// In the air it first traces the chassis' fall to the ground ahead. When the flight is long enough for holding
/// to turn the car a full turn with room to spare, it back-flips on purpose: it holds while coasting at the
/// present spin would fall short of one turn plus the landing slope, and lets go once it would not, so the car
/// comes down wheels-first on the slope it meets. Otherwise it holds while the nose points down (holding turns
/// it up) and lets go when it points up too far or turns up too fast, to land on its wheels.
class Autopilot : public engine::Component {
public:
    explicit Autopilot(engine::Ref<CarController> car) : m_car(std::move(car)) {}

    float m_maxGroundPitch = 25.0f;     // degrees, nose up from the ground's slope
    float m_resumeGroundPitch = 12.0f;  // degrees
    float m_maxWaterPitch = 11.0f;      // degrees: the same two in water
    float m_resumeWaterPitch = 5.0f;    // degrees
    float m_airHoldBelowPitch = -5.0f;  // degrees: hold while the nose is lower
    float m_airReleasePitch = 10.0f;    // degrees
    float m_airMaxPitchRate = 150.0f;   // °/s nose up before letting go
    float m_groundProbeLength = 12.0f;  // m below the chassis; level ground is assumed past it
    bool m_flips = true;                // back-flip on the jumps that allow it
    /// Holding through the whole flight must turn the car this many times the turn the flip needs.
    float m_flipRoom = 1.15f;
    float m_flightHorizon = 4.0f;       // s of flight traced ahead; a longer fall is never flipped
    /// Slower than `m_perchedSpeed` (m/s) for `m_perchedSeconds` (s) with both wheels free and within
    /// `m_maxGroundPitch` of level, the car is perched on something, not flying; on the ground with the finger
    /// up, it has stopped and will not get going again by itself.
    float m_perchedSpeed = 0.6f;
    float m_perchedSeconds = 1.0f;
    /// An idle player: the first press starts the race, then the finger stays up.
    bool m_idleAfterStart = false;

    /// Whether the autopilot's finger is down.
    bool holding() const { return m_holding; }
    /// Whether the present flight is a deliberate flip.
    bool flipping() const { return m_flipTarget.has_value(); }
    /// Flips begun on purpose since the autopilot was added.
    int flipsTried() const { return m_flipsTried; }

protected:
    void Update() override;
    /// Lifts the finger: a car replaced while held (a respawn) must not leave the screen pressed, or the next
    /// press would not read as a new touch.
    void OnDestroy() override;

private:
    /// Where the traced flight meets the ground.
    struct Landing {
        float seconds = 0.0f;  // s from now
        float slope = 0.0f;    // degrees, rising forward positive
    };

    bool WantsThrottle(const CarController& car);
    bool InAir(const CarController& car, float pitch);
    /// Hold or not for the flip under way.
    bool FlipThrottle(const engine::RigidBody& chassis, const Landing& landing) const;
    /// Starts a flip when the flight allows one.
    void ConsiderFlip(const CarController& car, const Landing& landing);
    /// Traces the chassis' ballistic path, lowered to the wheels, up to `m_flightHorizon`.
    std::optional<Landing> TraceLanding(const engine::RigidBody& chassis) const;
    /// °/s² of nose-up turn that holding gives the whole car (the chassis carries the wheels on its axles).
    static float AirAngularAcceleration(const CarController& car);
    /// Degrees of the ground under the chassis, rising forward positive; 0 when none is in reach.
    float GroundSlope(const engine::RigidBody& chassis) const;
    void SetHolding(bool hold);

    engine::Ref<CarController> m_car;
    bool m_holding = false;
    /// Unwrapped chassis rotation (degrees) the flip under way ends at; empty when none is.
    std::optional<float> m_flipTarget;
    /// A flight is weighed for a flip at its start only, so a flight that began as a plain jump stays one.
    bool m_flightWeighed = false;
    int m_flipsTried = 0;
    float m_perched = 0.0f;        // s still with both wheels free
    float m_stillReleased = 0.0f;  // s still on the ground with the finger up
};

}  // namespace Tarvo
