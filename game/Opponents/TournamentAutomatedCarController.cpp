/*
 * Decides each step whether a tournament opponent drives, lies on its back or stands on a bridge,
 * and pushes the chassis accordingly. AutomatedMovement probes the ground and sets m_isOnBridge,
 * m_isOnBack and isMoving; DriveOnGround reads the first two to choose force and torque.
 */
#include "Opponents/TournamentAutomatedCarController.h"

#include <cmath>


namespace Tarvo {

namespace {

constexpr float kProbeLength = 10.0f;          // m
constexpr float kRightingFactor = 1.5f;
constexpr float kBridgeAirTorqueFactor = 20.0f;
constexpr float kBridgePush = 0.2f;

bool OnAnyBridge(const std::optional<engine::RaycastHit>& hit) {
    return hit && hit->object != nullptr && (hit->object->CompareTag("Bridge") || hit->object->CompareTag("LogBridge"));
}

}  // namespace

float TournamentAutomatedCarController::DriveFactor(float x) { return x > 5.0f ? 1.0f : 0.6f; }

bool TournamentAutomatedCarController::Tipped(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // The range is lopsided: -120 becomes 240 and is tipped, while -90 becomes 270 and is not.
    return r >= 50.0f && r <= 255.0f;
}

void TournamentAutomatedCarController::SetAISpecificSettings(Vehicle& player, engine::Transform& arrival, int aiRank) {
    SetPlayerCar(player, arrival);
    m_aiRank = aiRank;
    m_aiSpeed = 1.0f;
    m_maxSpeed = SpeedLimit(m_maxSpeed, aiRank);
}

void TournamentAutomatedCarController::AutomatedMovement() {
    if (!rigidBody) return;
    // Down in the car's own frame, so this probe turns with the chassis while the other stays
    // vertical.
    const glm::vec2 ownDown = -glm::vec2(m_ai.frontDetection ? m_ai.frontDetection->transform().up()
                                                             : rigidBody->transform().up());
    const auto tilted = Probe(m_ai.frontDetection, ownDown, kProbeLength);
    const auto vertical = ProbeDown(m_ai.frontDetection, kProbeLength);
    m_isOnBridge = false;
    // With no hit isMoving keeps its value from the previous step.
    if (tilted) {
        isMoving = tilted->distance < m_minGroundDistanceToActivate;
        m_isOnBridge = isMoving && OnAnyBridge(tilted);
    }
    // Close ground that is no bridge clears the back state even at a tipped angle.
    if ((isMoving && !m_isOnBridge) || !Tipped(rigidBody->rotation())) {
        m_isOnBack = false;
    } else {
        // A tipped car's own down points away from the road, so the vertical probe decides about
        // the bridge.
        m_isOnBridge = OnAnyBridge(vertical);
        m_isOnBack = true;
        isMoving = true;
    }
    if (HoldsThrottle(Lead())) isMoving = true;
    PlaySmoke(isMoving);
}

void TournamentAutomatedCarController::DriveOnGround() {
    if (m_isOnBack) {
        m_aiSpeed = kRightingFactor;
        if (m_isOnBridge) TorqueChassis(-kBridgeAirTorqueFactor * m_carTorque);
        PushChassis(m_carSpeed * m_aiSpeed);
    } else {
        m_aiSpeed = DriveFactor(ChassisX());
        // On a bridge before x = 5 the factors multiply: 0.6 * 0.2 = 0.12 of m_carSpeed.
        PushChassis(m_carSpeed * m_aiSpeed * (m_isOnBridge ? kBridgePush : 1.0f));
    }
    DriveWheelsAtFactor();
}

}  // namespace Tarvo
