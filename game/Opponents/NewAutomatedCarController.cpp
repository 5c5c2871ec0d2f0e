/*
 * Drives an opponent by a speed factor that depends on its lead over the player. Set-up turns the
 * opponent's rank into a rank value, extra lead and fall budget. AutomatedMovement reads the
 * ground probes and settles the angle, on-back and moving state, which FixedUpdate then uses to
 * choose between falling, turning in the air, righting and driving. The two fall timers are shared
 * by Fall, CanFall and AdvanceFall.
 */
#include "Opponents/NewAutomatedCarController.h"

#include <algorithm>

#include "Core/GameDatas.h"
#include "Vehicle/Tire.h"
#include "World/GameServices.h"
#include "engine/core/Time.h"

namespace Tarvo {

namespace {

constexpr float kStartX = 5.0f;          // m
constexpr float kFallSeconds = 1.0f;
constexpr float kFallCoolDown = 5.0f;    // s between falls
constexpr float kFallTorque = 240.0f;    // N·m, nose up: over backwards
constexpr int kFallBudget = 5;
constexpr float kLateProgress = 0.85f;   // past it a smaller lead makes the opponent fall
constexpr float kTippedAngle = 50.0f;    // ° from the ground normal
constexpr float kRightingTorque = 480.0f;
constexpr float kBridgeFactor = 0.75f;
constexpr float kAirSpinDivisor = 1.5f;
constexpr float kNearProbeLength = 5.0f;
constexpr float kLongProbeLength = 10.0f;

// The floor of 0.6 only matters for low ranks: with offset 0.55, rank 3 gives 0.85, while rank 0
// gives 0.6 instead of 0.55.
float RankFactor(int rank, float offset) { return std::max(static_cast<float>(rank) / 10.0f + offset, 0.6f); }

int LevelsDone() {
    const GameDatas* datas = GameServices::Current().datas;
    return datas != nullptr ? datas->totalLevelDoneCount() : 0;
}

}  // namespace

float NewAutomatedCarController::MaxSpeedAfter(int levelsDone) {
    return std::min(static_cast<float>(levelsDone) * 0.046875f + 3.5f, 5.0f);
}

std::optional<float> NewAutomatedCarController::RubberBand(float x, float lead, float progress, int rank,
                                                           float extraLead, bool canFall) {
    if (x < kStartX) return 0.8f;
    if (lead > 10.0f && canFall && (lead > 35.0f + extraLead || (progress >= kLateProgress && lead > 15.0f + extraLead))) {
        return std::nullopt;
    }
    if (lead > 15.0f) return RankFactor(rank, 0.6f) - 0.1f;
    if (lead > 10.0f) return RankFactor(rank, 0.55f);
    if (lead < -15.0f) return 1.25f;
    return RankFactor(rank, 0.55f);
}

void NewAutomatedCarController::SetAISpecificSettings(Vehicle& player, engine::Transform& arrival, int aiRank) {
    SetPlayerCar(player, arrival);
    // The first three levels pair the opponents up, so a beginner meets gentler ones.
    const bool beginner = LevelsDone() < 3;
    // Integer division makes the pairs: aiRank 1 and 2 give 1, 3 and 4 give 2. For aiRank 4 a
    // beginner meets rank 2 with 3 falls, others rank 5 with 1 fall.
    const int half = (aiRank + 1) / 2;
    const int rank = beginner ? half : aiRank + 1;
    m_aiDistance = static_cast<float>(rank);
    m_aiRank = rank;
    m_flipCount = kFallBudget - (beginner ? half : aiRank);
    m_aiSpeed = RankFactor(rank, 0.55f);
}

void NewAutomatedCarController::Fall() {
    --m_flipCount;
    ++m_fallsTaken;
    m_flipTimer = kFallSeconds;
    m_lastFlipTimer = kFallCoolDown;
}

void NewAutomatedCarController::Start() {
    m_maxSpeed = MaxSpeedAfter(LevelsDone());
    AutomatedCarController::Start();
}

void NewAutomatedCarController::AutomatedMovement() {
    const auto longHit = ProbeDown(m_ai.frontDetection, kLongProbeLength);
    // Without a hit the last angle stays, so a car high in the air is still judged by the ground
    // it left.
    if (longHit) m_carAngleToGround = AngleToNormal(longHit->normal);
    ReadNearProbes(true, true);
    const bool tipped = m_carAngleToGround > kTippedAngle;
    DecideOnBack(tipped, longHit);
    if (!isMoving && !tipped && rigidBody) {
        // The probe turns with the car, so a car on a steep face still finds the slope under its wheels.
        const glm::vec2 down = -glm::vec2(m_ai.frontDetection ? m_ai.frontDetection->transform().up()
                                                              : rigidBody->transform().up());
        const auto tilted = Probe(m_ai.frontDetection, down, kNearProbeLength);
        if (tilted && tilted->distance <= 2.0f * m_minGroundDistanceToActivate) isMoving = true;
    }
    PlaySmoke(isMoving);
}

// The cool-down stands still during a fall, so falls start at least about 6 s apart: 1 s falling,
// then 5 s waiting.
bool NewAutomatedCarController::AdvanceFall(float step) {
    if (m_flipTimer > 0.0f) {
        m_flipTimer -= step;
        return true;
    }
    if (m_lastFlipTimer > 0.0f) m_lastFlipTimer -= step;
    return false;
}

void NewAutomatedCarController::FixedUpdate() {
    if (!rigidBody) return;
    NoteTireContacts();
    const float step = engine::Time::fixedDeltaTime();
    // Tested before AdvanceFall lowers the timer, so the step that ends the fall still gets its
    // torque.
    if (m_flipTimer > 0.0f) TorqueChassis(kFallTorque);
    if (AdvanceFall(step)) return;
    const bool inContact = AnyTireInContact();
    if (!inContact && m_carAngleToGround > kTippedAngle) {
        const float spin = rigidBody->angularVelocity();
        const float calm = 0.5f * m_maxAngularVelocity;
        // Turns the nose down, against the fall's direction, but only below half the spin limit,
        // so the torque cannot keep winding the car up.
        if (isMoving && spin > -calm && spin < calm) {
            TorqueChassis(-2.0f * m_carTorque);
        } else {
            DampWheelSpin(kAirSpinDivisor);
        }
    } else if (isMoving) {
        if (m_isOnBack) {
            TorqueChassis(kRightingTorque);
            PushFrontWheel(m_carSpeed);
            DampWheelSpin(2.0f);
        } else {
            // Not reached on its back, where the previous factor keeps applying. A fall also
            // leaves the factor as it was, and its torque starts on the next step.
            if (auto factor = RubberBand(ChassisX(), Lead(), Progress(), m_aiRank, m_aiDistance, CanFall())) {
                m_aiSpeed = *factor;
            } else {
                Fall();
            }
            PushChassis(m_carSpeed);
        }
        const float spinLimit = m_maxAngularVelocity * m_aiSpeed;
        // On a bridge the factor scales the throttle as well as the limits: with a top speed of 4
        // and factor 0.8 the limit is 2.4 m/s, against 3.2 elsewhere.
        if (m_isOnBridge) {
            DriveWheels(kBridgeFactor * m_frontSpeed * m_aiSpeed, kBridgeFactor * m_backSpeed * m_aiSpeed,
                        kBridgeFactor * m_maxSpeed * m_aiSpeed, kBridgeFactor * spinLimit, spinLimit);
        } else {
            DriveWheels(m_frontSpeed, m_backSpeed, m_maxSpeed * m_aiSpeed, m_maxAngularVelocity, spinLimit);
        }
    }
    UpdateTrails(false);
}

}  // namespace Tarvo
