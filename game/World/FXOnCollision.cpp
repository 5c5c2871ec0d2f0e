// FXOnCollision: the dust rules for beginning and lasting contacts.
#include "World/FXOnCollision.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace Tarvo {

// Mud counts a contact without a collider as not the player, so it is dropped too; Tire lets every
// contact through.
bool FXOnCollision::Ignores(const engine::Collision& collision) const {
    if (m_type != TypeCollider::Mud) return false;
    return collision.collider == nullptr || !collision.collider->object().CompareTag("Player");
}

void FXOnCollision::OnCollisionEnter(const engine::Collision& collision) {
    if (Ignores(collision) || collision.pointCount == 0) return;
    const glm::vec2 point = collision.points[0];
    if (m_collisionType == CollisionType::Stay) {
        // No speed test here, and lastTime stays as it was, so this pair does not delay the first
        // stay check.
        SpawnPair(point);
    } else if (m_collisionType == CollisionType::Enter &&
               glm::length(collision.relativeVelocity) > m_magnitudeForFX) {
        SpawnDust({point, 0.0f}, false);
    }
}

void FXOnCollision::OnCollisionStay(const engine::Collision& collision) {
    if (m_collisionType != CollisionType::Stay || Ignores(collision)) return;
    const float now = engine::Time::time();
    // The -1 lets the first check through at once. After a check at 2.00 s, a call at 2.08 s is
    // dropped and one at 2.12 s goes on.
    if (lastTime != -1.0f && now - lastTime <= kStayInterval) return;
    if (collision.pointCount > 0 && glm::length(collision.relativeVelocity) > m_magnitudeForFX) {
        SpawnPair(collision.points[0]);
    }
    // Stamped even when the contact was too slow for dust, so a slow check uses up the interval as
    // well.
    lastTime = now;
}

void FXOnCollision::SpawnPair(glm::vec2 point) {
    // One in front of the car and one behind it, so the dust wraps the wheel from the camera's view.
    SpawnDust({point, 1.0f}, true);
    SpawnDust({point, -1.0f}, true);
}

void FXOnCollision::SpawnDust(glm::vec3 position, bool keepTemplateRotation) {
    engine::Object* dust = scene().Instantiate(m_fxDust);
    if (dust == nullptr) return;
    // The identity rotation, as glm takes w first.
    if (!keepTemplateRotation) dust->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    dust->transform().SetPosition(position);
}

}  // namespace Tarvo
