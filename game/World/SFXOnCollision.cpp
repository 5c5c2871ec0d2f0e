// SFXOnCollision: rule matching and volume.
#include "World/SFXOnCollision.h"

#include <algorithm>
#include <bit>

#include "Core/SoundManager.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision.h"

namespace Tarvo {

int SFXOnCollision::LayerFromLayermask(std::uint32_t layerMask) {
    // Mask 10 (binary 1010) has 28 leading zeros, so the result is 31 - 28 = 3; the lower set bit
    // is ignored.
    return layerMask == 0 ? -1 : 31 - std::countl_zero(layerMask);
}

float SFXOnCollision::VolumeFor(const SfxTrigger& rule) const {
    if (!rule.velocityAffected) return 1.0f;
    const engine::RigidBody* body = m_rigidBody2D.get();
    // A missing body counts as standing still, which gives volume 0. At 5 m/s the volume is 0.25.
    const float speed = body != nullptr ? glm::length(body->velocity()) : 0.0f;
    return std::min(speed / kFullVolumeSpeed, 1.0f);
}

void SFXOnCollision::Play(const SfxTrigger& rule, bool once) const {
    SoundManager* sounds = SoundManager::Instance();
    engine::AudioSource* source = m_source.get();
    // An empty name list has to leave here, because the draw below would have no valid index to
    // return.
    if (sounds == nullptr || source == nullptr || rule.sfxNames.empty()) return;
    const int pick = engine::Random::Global().Range(0, static_cast<int>(rule.sfxNames.size()));
    sounds->PlaySfxOnSource(*source, rule.sfxNames[static_cast<std::size_t>(pick)], VolumeFor(rule), once);
}

void SFXOnCollision::OnTriggerEnter(engine::Collider& other) {
    for (const SfxTrigger& rule : m_colliderTriggers) {
        if (other.object().CompareTag(rule.tag)) Play(rule, false);
    }
}

void SFXOnCollision::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider == nullptr) return;
    const engine::Object& other = collision.collider->object();
    for (const SfxTrigger& rule : m_collisionTriggers) {
        if (!other.CompareTag(rule.tag) || other.layer() != LayerFromLayermask(rule.layerMask)) continue;
        // Here otherCollider is this object's own side of the contact, while collider belongs to
        // the object touched.
        if (rule.localUpOnly && std::ranges::find(m_upColliders, collision.otherCollider) == m_upColliders.end()) {
            // Rules earlier in the table have already played, and later ones stay silent even
            // without localUpOnly, so the table's order matters.
            return;
        }
        Play(rule, rule.once);
    }
}

}  // namespace Tarvo
