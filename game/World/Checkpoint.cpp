#include "World/Checkpoint.h"

#include "World/ColliderTag.h"
#include "World/GameServices.h"

namespace Tarvo {

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    if (m_triggered || !HasTag(other, "Player")) return;
    m_triggered = true;
    for (auto& ps : m_listPS) {
        if (auto* p = ps.get()) p->Play();
    }
    OnCheckpointShowTxt.Raise();
    StartRoutine(RecordAfterDelay());
    GameServices::Current().Haptic("RigidImpact");
    GameServices::Current().Sound("Checkpoint");
}

engine::Routine Checkpoint::RecordAfterDelay() {
    co_await engine::Wait{1.0f};
    OnCheckpointTrigger.Raise(*this);
}

}  // namespace Tarvo
