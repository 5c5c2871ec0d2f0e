#include "Vehicle/Autopilot.h"

#include <cmath>

#include "Core/GameManager.h"
#include "World/GameServices.h"
#include "World/Obstacles/FloatingObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/PhysicsWorld.h"

namespace Tarvo {

namespace {

constexpr glm::vec2 kFingerPixels{200.0f, 400.0f};
constexpr float kFullTurn = 360.0f;      // degrees
constexpr float kTraceStep = 0.05f;      // s between two points of the traced flight
// m below the chassis' centre that first meets the ground: the tyres' bottom when upright, about the roof's
// height when upside down.
constexpr float kGroundClearance = 0.9f;

/// The chassis' pitch in (-180, 180], nose up positive.
float Pitch(const engine::RigidBody& chassis) {
    return std::remainder(chassis.rotation(), kFullTurn);
}

/// Degrees of a ground normal's slope, rising forward positive.
float Slope(glm::vec2 normal) { return glm::degrees(std::atan2(-normal.x, normal.y)); }

std::uint32_t GroundMask() {
    const GameServices& services = GameServices::Current();
    return services.config != nullptr ? services.config->game.groundLayerMask : 0u;
}

}  // namespace

void Autopilot::Update() {
    const CarController* car = m_car.get();
    // Off the game's race the finger stays up, so the menu's buttons are tapped, not held down under it.
    const GameManager* game = GameManager::Instance();
    const bool offRace = game != nullptr && game->gameState != GameState::InGame;
    if (car == nullptr || !car->isActiveAndEnabled() || !car->rigidBody || offRace) {
        SetHolding(false);
        return;
    }
    if (m_idleAfterStart && game != nullptr && game->canInput) {
        SetHolding(false);
        return;
    }
    SetHolding(WantsThrottle(*car));
}

void Autopilot::OnDestroy() { SetHolding(false); }

bool Autopilot::WantsThrottle(const CarController& car) {
    const float pitch = std::remainder(Pitch(*car.rigidBody) - GroundSlope(*car.rigidBody), kFullTurn);
    const bool touching = car.frontTireGrounded || car.backTireGrounded;
    const FloatingObject* floating = car.object().GetComponent<FloatingObject>();
    const bool inWater = floating != nullptr && floating->waterCount() > 0;
    const bool slow = glm::length(car.rigidBody->velocity()) < m_perchedSpeed;
    if (touching) {
        m_perched = 0.0f;
        m_flipTarget.reset();
        m_flightWeighed = false;
        // Released and not rolling, the nose will not come down by itself (the car sits nose-up on a rock or
        // a slope): drive on.
        m_stillReleased = slow && !m_holding ? m_stillReleased + engine::Time::deltaTime() : 0.0f;
        if (m_stillReleased > m_perchedSeconds) return true;
        // Water drags the buoyed chassis back over its driven wheels: the nose rises sooner and further.
        const float most = inWater ? m_maxWaterPitch : m_maxGroundPitch;
        const float resume = inWater ? m_resumeWaterPitch : m_resumeGroundPitch;
        // Hysteresis, so a wheelie is ridden out rather than flickered.
        return m_holding ? pitch < most : pitch < resume;
    }
    // Both wheels free but still for a while, about level: perched on a rock, not flying. Holding turns it and
    // rocks it off.
    const bool still = slow && std::fabs(pitch) < m_maxGroundPitch;
    m_perched = still ? m_perched + engine::Time::deltaTime() : 0.0f;
    if (m_perched > m_perchedSeconds) return true;
    return InAir(car, pitch);
}

bool Autopilot::InAir(const CarController& car, float pitch) {
    const engine::RigidBody& chassis = *car.rigidBody;
    if (m_flips && (!m_flightWeighed || m_flipTarget)) {
        const std::optional<Landing> landing = TraceLanding(chassis);
        if (!m_flightWeighed && landing) ConsiderFlip(car, *landing);
        m_flightWeighed = true;
        // Lost sight of the ground (a fall past the horizon): coast, the turn already given carries on.
        if (m_flipTarget) return landing && FlipThrottle(chassis, *landing);
    }
    if (pitch < m_airHoldBelowPitch) return true;
    if (pitch > m_airReleasePitch || chassis.angularVelocity() > m_airMaxPitchRate) return false;
    return m_holding;
}

void Autopilot::ConsiderFlip(const CarController& car, const Landing& landing) {
    const engine::RigidBody& chassis = *car.rigidBody;
    const float rotation = chassis.rotation();
    // One turn, give or take the difference between the attitude now and the slope it lands on.
    const float turn = kFullTurn + std::remainder(landing.slope - rotation, kFullTurn);
    const float t = landing.seconds;
    const float mostTurn = chassis.angularVelocity() * t + 0.5f * AirAngularAcceleration(car) * t * t;
    if (mostTurn < m_flipRoom * turn) return;
    m_flipTarget = rotation + turn;
    ++m_flipsTried;
}

bool Autopilot::FlipThrottle(const engine::RigidBody& chassis, const Landing& landing) const {
    const float left = *m_flipTarget - chassis.rotation();
    const float spin = chassis.angularVelocity();
    const float drag = chassis.angularDrag();
    const float t = landing.seconds;
    // What the spin alone still turns before touch-down, slowed by the body's angular drag.
    const float coast = drag > 0.0f ? spin * (1.0f - std::exp(-drag * t)) / drag : spin * t;
    return coast < left;
}

std::optional<Autopilot::Landing> Autopilot::TraceLanding(const engine::RigidBody& chassis) const {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene());
    const std::uint32_t mask = GroundMask();
    const glm::vec2 g = world.gravity();
    const glm::vec2 start = chassis.position() - glm::vec2(0.0f, kGroundClearance);
    const glm::vec2 v = chassis.velocity();
    glm::vec2 from = start;
    for (float t = kTraceStep; t <= m_flightHorizon; t += kTraceStep) {
        const glm::vec2 to = start + v * t + 0.5f * g * t * t;
        const glm::vec2 segment = to - from;
        const float length = glm::length(segment);
        if (length > 0.0f) {
            if (const auto hit = world.Raycast(from, segment / length, length, mask)) {
                return Landing{.seconds = t - kTraceStep * (1.0f - hit->fraction), .slope = Slope(hit->normal)};
            }
        }
        from = to;
    }
    return std::nullopt;
}

float Autopilot::AirAngularAcceleration(const CarController& car) {
    const engine::RigidBody& chassis = *car.rigidBody;
    const glm::vec2 centre = chassis.worldCenterOfMass();
    float inertia = chassis.inertia();
    for (const Tire* tire : {car.frontTire(), car.backTire()}) {
        if (tire == nullptr || !tire->rigidBody) continue;
        const glm::vec2 arm = tire->rigidBody->position() - centre;
        inertia += tire->rigidBody->mass() * glm::dot(arm, arm);
    }
    return inertia > 0.0f ? glm::degrees(std::fabs(car.carTorque()) / inertia) : 0.0f;
}

float Autopilot::GroundSlope(const engine::RigidBody& chassis) const {
    const auto hit = engine::PhysicsWorld::Of(scene()).Raycast(chassis.position(), {0.0f, -1.0f}, m_groundProbeLength,
                                                               GroundMask());
    return hit ? Slope(hit->normal) : 0.0f;
}

void Autopilot::SetHolding(bool hold) {
    if (hold == m_holding) return;
    m_holding = hold;
    engine::TouchInput& input = engine::TouchInput::Of(scene());
    if (hold) {
        input.PointerDown(kFingerPixels);
    } else {
        input.PointerUp(kFingerPixels);
    }
}

}  // namespace Tarvo
