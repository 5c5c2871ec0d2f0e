// FXOnCollision: throws dust where its body hits or scrapes the ground (wheels, rocks, mud).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Tarvo {

/// Which contact phase spawns dust.
enum class CollisionType { Enter = 0, Stay = 1, Exit = 2 };
/// Mud reacts only to the player's vehicle; Tire to anything.
enum class TypeCollider { Tire = 0, Mud = 1 };

/// Enter: one dust at a contact faster than m_magnitudeForFX (m/s), at z = 0, unrotated. Stay: a pair at z = ±1
/// (template rotation) on the first contact whatever its speed, then at most one pair per 0.1 s of game time
/// while a lasting contact is faster than m_magnitudeForFX. Exit spawns nothing. Dust has no parent.
class FXOnCollision : public engine::Component {
public:
    /// Seconds of game time between two checks of a lasting contact.
    static constexpr float kStayInterval = 0.1f;

    CollisionType m_collisionType = CollisionType::Enter;
    /// m/s of relative speed above which dust is spawned.
    float m_magnitudeForFX = 5.0f;
    /// Authored: the dust template.
    std::string m_fxDust;
    TypeCollider m_type = TypeCollider::Mud;
    /// Game time of the last stay check, s; -1 for none yet.
    float lastTime = -1.0f;

    /// Replaces the dust template (an environment's own dust).
    void SetFX(std::string ps) { m_fxDust = std::move(ps); }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    bool Ignores(const engine::Collision& collision) const;
    void SpawnPair(glm::vec2 point);
    void SpawnDust(glm::vec3 position, bool keepTemplateRotation);
};

}  // namespace Tarvo
