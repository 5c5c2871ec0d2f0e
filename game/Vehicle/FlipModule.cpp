/*
 * Rewards somersaults with a temporary speed boost. Update watches the linked car's isGrounded
 * flag and starts one routine on take-off and another on landing, while CountTurn adds up the
 * rotation. A completed turn is first only noted in m_hasFlipped; StopFlip pays it out after
 * touchdown by starting SpeedBoost. The take-off and landing routines drive the same two trails,
 * so one is cancelled before the other starts.
 */
#include "Vehicle/FlipModule.h"

#include <algorithm>
#include <cmath>

#include "World/GameServices.h"
#include "Vehicle/CarController.h"
#include "World/FXManager.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/TrailRenderer.h"

namespace Tarvo {

namespace {

constexpr float kFlipDegrees = 320.0f;  // a little short of a full turn, so a flip landed a bit early counts

void Emit(const engine::Ref<engine::TrailRenderer>& trail, bool emit) {
    if (trail) trail->SetEmitting(emit);
}

void SetTime(const engine::Ref<engine::TrailRenderer>& trail, float time) {
    if (trail) trail->def.time = time;
}

/// Advances a routine's timer by one frame, capped at `limit`.
float Advance(float timer, float limit) { return std::min(timer + engine::Time::deltaTime(), limit); }

}  // namespace

FlipModule::FlipModule(FlipModuleParts parts) : m_parts(std::move(parts)) {}

void FlipModule::Awake() {
    EmitFlipTrails(false);
    Emit(m_parts.speedBoostTrailRenderer, false);
    if (GameServices::Current().config->game.cohortPlayerFlip == 0) SetEnabled(false);
}

void FlipModule::Update() {
    const CarController* car = m_parts.linkedCar.get();
    if (car == nullptr) return;
    if (car->isGrounded) {
        if (m_isFlipping && !m_stopRoutine) {
            CancelStart();
            m_stopRoutine = StartRoutine(StopFlip());
        }
    } else if (!m_isFlipping) {
        CancelStop();
        m_startRoutine = StartRoutine(StartFlip());
    } else if (m_stopRoutine) {
        // Bounced back into the air while the trails were shrinking: a fresh phase.
        CancelStop();
        m_startRoutine = StartRoutine(StartFlip());
    }
    // Still true while the trails shrink after a landing without a finished turn, so the last
    // degrees can be made on the ground.
    if (m_isFlipping) CountTurn();
}

void FlipModule::CountTurn() {
    const CarController* car = m_parts.linkedCar.get();
    if (!car->rigidBody) return;
    // The sum is signed, so turning back undoes progress: 360 °/s held for 0.9 s gives 324° and
    // counts, but 200° forward and 200° back leaves 0°.
    m_actualLoopAngle += car->rigidBody->angularVelocity() * engine::Time::deltaTime();
    if (std::fabs(m_actualLoopAngle) <= kFlipDegrees) return;
    // A second flip in the same jump needs more than 320° again; both raise m_flipCount, but the
    // single flag yields one boost.
    m_actualLoopAngle = 0.0f;
    ++m_flipCount;
    m_hasFlipped = true;
    if (FXManager* fx = FXManager::Instance()) fx->SpawnFlipFeedback(car->rigidBody->transform().position(), car->transform());
}

engine::Routine FlipModule::StartFlip() {
    float timer = 0.0f;
    m_isFlipping = true;
    m_actualLoopAngle = 0.0f;
    EmitFlipTrails(true);
    while (timer < m_startDelay) {
        co_await engine::NextFrame{};
        timer = Advance(timer, m_startDelay);
        SetFlipTrails(m_trailDuration * timer / m_startDelay);
    }
}

engine::Routine FlipModule::StopFlip() {
    float timer = 0.0f;
    // The turn was finished before this routine ran: the boost starts without waiting for the
    // trails, and counting stops until the next take-off.
    if (m_hasFlipped) {
        m_isFlipping = false;
        m_hasFlipped = false;
        StartRoutine(SpeedBoost());
    }
    while (timer < m_stopDelay) {
        co_await engine::NextFrame{};
        timer = Advance(timer, m_stopDelay);
        SetFlipTrails(m_trailDuration * (1.0f - timer / m_stopDelay));
    }
    EmitFlipTrails(false);
    // Pays out a turn that CountTurn completed during the shrinking above.
    if (m_hasFlipped) {
        m_hasFlipped = false;
        StartRoutine(SpeedBoost());
    }
    m_isFlipping = false;
}

engine::Routine FlipModule::SpeedBoost() {
    float timer = 0.0f;
    ++m_boostCount;
    SetTime(m_parts.speedBoostTrailRenderer, m_trailDuration);
    Emit(m_parts.speedBoostTrailRenderer, true);
    if (CarController* car = m_parts.linkedCar.get()) car->StartSpeedBoost(m_speedBoostFactor);
    while (timer < m_bonusDuration) {
        co_await engine::NextFrame{};
        timer = Advance(timer, m_bonusDuration);
        // The trail shortens as the boost runs out: halfway through m_bonusDuration it has half of
        // m_trailDuration left.
        SetTime(m_parts.speedBoostTrailRenderer, m_trailDuration * (1.0f - timer / m_bonusDuration));
    }
    Emit(m_parts.speedBoostTrailRenderer, false);
    if (CarController* car = m_parts.linkedCar.get()) car->ClearSpeedBoost();
}

void FlipModule::SetFlipTrails(float time) {
    SetTime(m_parts.leftTrailRenderer, time);
    SetTime(m_parts.rightTrailRenderer, time);
}

void FlipModule::EmitFlipTrails(bool emit) {
    Emit(m_parts.leftTrailRenderer, emit);
    Emit(m_parts.rightTrailRenderer, emit);
}

void FlipModule::CancelStart() {
    if (m_startRoutine) StopRoutine(m_startRoutine);
    m_startRoutine = {};
}

// Emptying the handle matters as much as stopping the routine: Update starts StopFlip on a landing
// only while it is empty.
void FlipModule::CancelStop() {
    if (m_stopRoutine) StopRoutine(m_stopRoutine);
    m_stopRoutine = {};
}

}  // namespace Tarvo
