// SFXOnCollision: plays sounds chosen by rule tables when its body touches tagged objects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Tarvo {

/// One sound rule.
struct SfxTrigger {
    /// Candidate effect names; one is drawn at random.
    std::vector<std::string> sfxNames;
    /// Tag of the other object.
    std::string tag;
    /// Collision rules only: the other object's layer must be this mask's highest set bit.
    std::uint32_t layerMask = 0;
    /// Volume follows this body's speed: full at 20 m/s and above.
    bool velocityAffected = false;
    /// Collision rules only: the contact must involve one of the top-side colliders.
    bool localUpOnly = false;
    /// Collision rules only: play only if the source is silent.
    bool once = false;
};

/// Trigger contacts: every rule whose tag matches plays. Solid collisions: rules are examined in order; a
/// matching rule with localUpOnly whose contact is not on a top-side collider ends the scan for that contact.
class SFXOnCollision : public engine::Component {
public:
    /// m/s at which velocity-affected sounds reach full volume.
    static constexpr float kFullVolumeSpeed = 20.0f;

    engine::Ref<engine::AudioSource> m_source;
    /// The body whose speed sets the volume.
    engine::Ref<engine::RigidBody> m_rigidBody2D;
    /// This object's colliders that count as its top side.
    std::vector<engine::Collider*> m_upColliders;
    /// Kept for the templates; no rule reads them.
    std::vector<engine::Collider*> m_bottomColliders;
    std::vector<SfxTrigger> m_colliderTriggers;
    std::vector<SfxTrigger> m_collisionTriggers;

    /// Index of the highest set bit, -1 for an empty mask.
    static int LayerFromLayermask(std::uint32_t layerMask);
    /// min(|body velocity| / 20, 1) for velocity-affected rules, else 1.
    float VolumeFor(const SfxTrigger& rule) const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Play(const SfxTrigger& rule, bool once) const;
};

}  // namespace Tarvo
