/*
 * Fires once, for the first collider tagged Player: animations, particles, text event, haptic and
 * sound start at once, while the event carrying the checkpoint itself follows from a routine a
 * second later.
 */
#include "World/Checkpoint.h"

#include "World/ColliderTag.h"
#include "World/GameServices.h"
#include "engine/tween/Tweens.h"

namespace Tarvo {

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    if (m_triggered || !HasTag(other, "Player")) return;
    // Set before the effects, so another collider of the same car, or a later pass, cannot replay
    // them.
    m_triggered = true;
    PlayAnimations();
    for (auto& ps : m_listPS) {
        if (auto* p = ps.get()) p->Play();
    }
    OnCheckpointShowTxt.Raise();
    StartRoutine(RecordAfterDelay());
    GameServices::Current().Haptic("RigidImpact");
    GameServices::Current().Sound("Checkpoint");
}

void Checkpoint::PlayAnimations() {
    for (auto& anim : m_listAnim) {
        engine::Object* o = anim.get();
        if (o == nullptr) continue;
        engine::Tweens::PunchScale(o->transform(), glm::vec3(0.25f), kAnimSeconds, 6);
    }
}

engine::Routine Checkpoint::RecordAfterDelay() {
    co_await engine::Wait{1.0f};
    OnCheckpointTrigger.Raise(*this);
}

}  // namespace Tarvo
