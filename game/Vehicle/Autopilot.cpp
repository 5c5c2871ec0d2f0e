#include "Vehicle/Autopilot.h"

#include <cmath>

#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/PhysicsWorld.h"

namespace Tarvo {

namespace {

constexpr glm::vec2 kFingerPixels{200.0f, 400.0f};

/// The chassis' pitch in (-180, 180], nose up positive.
float Pitch(const engine::RigidBody& chassis) {
    return std::remainder(chassis.rotation(), 360.0f);
}

}  // namespace

void Autopilot::Update() {
    const CarController* car = m_car.get();
    if (car == nullptr || !car->isActiveAndEnabled() || !car->rigidBody) {
        SetHolding(false);
        return;
    }
    SetHolding(WantsThrottle(*car));
}

void Autopilot::OnDestroy() { SetHolding(false); }

bool Autopilot::WantsThrottle(const CarController& car) const {
    const float pitch = std::remainder(Pitch(*car.rigidBody) - GroundSlope(*car.rigidBody), 360.0f);
    const bool touching = car.frontTireGrounded || car.backTireGrounded;
    if (touching) {
        // Hysteresis, so a wheelie is ridden out rather than flickered.
        return m_holding ? pitch < m_maxGroundPitch : pitch < m_resumeGroundPitch;
    }
    if (pitch < m_airHoldBelowPitch) return true;
    if (pitch > m_airReleasePitch || car.rigidBody->angularVelocity() > m_airMaxPitchRate) return false;
    return m_holding;
}

float Autopilot::GroundSlope(const engine::RigidBody& chassis) const {
    const GameServices& services = GameServices::Current();
    if (services.config == nullptr) return 0.0f;
    const auto hit = engine::PhysicsWorld::Of(scene()).Raycast(chassis.position(), {0.0f, -1.0f}, m_groundProbeLength,
                                                               services.config->game.groundLayerMask);
    return hit ? glm::degrees(std::atan2(-hit->normal.x, hit->normal.y)) : 0.0f;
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
