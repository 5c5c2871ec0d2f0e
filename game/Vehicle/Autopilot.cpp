#include "Vehicle/Autopilot.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/input/TouchInput.h"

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
    const float pitch = Pitch(*car.rigidBody);
    const bool touching = car.frontTireGrounded || car.backTireGrounded;
    if (touching) {
        // Hysteresis, so a wheelie is ridden out rather than flickered.
        return m_holding ? pitch < m_maxGroundPitch : pitch < m_resumeGroundPitch;
    }
    if (pitch < m_airHoldBelowPitch) return true;
    if (pitch > m_airReleasePitch || car.rigidBody->angularVelocity() > m_airMaxPitchRate) return false;
    return m_holding;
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
