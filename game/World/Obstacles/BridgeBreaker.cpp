#include "World/Obstacles/BridgeBreaker.h"

#include "World/ColliderTag.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

namespace Tarvo {

int BridgeBreaker::LayerFromLayermask(std::uint32_t layerMask) {
    return engine::Physics::LayerFromLayermask(layerMask);
}

void BridgeBreaker::OnTriggerEnter(engine::Collider& other) {
    if (m_activated || (!HasTag(other, "Player") && !HasTag(other, "Enemy"))) return;
    m_activated = true;
    if (m_bridge) m_bridge->Cut(m_numCut, m_angleLimit * 0.5f);
    StartRoutine(Settle());
}

engine::Routine BridgeBreaker::Settle() {
    co_await engine::Wait{kSettleDelay};
    if (m_aiCollider) m_aiCollider->SetEnabled(false);
    const int layer = LayerFromLayermask(m_newBridgeMask);
    if (layer < 0 || !m_bridge) co_return;
    for (const auto& plank : m_bridge->parts()) {
        if (plank) MoveToLayer(plank->object(), layer);
    }
}

void BridgeBreaker::MoveToLayer(engine::Object& plank, int layer) {
    // Off and on again around the move: whatever touches the plank sees it leave from the layer it met it on
    // (a car's stuck rule would otherwise wait forever for the road it touched to leave), and meet it anew.
    const std::vector<engine::Collider*> colliders = plank.GetComponents<engine::Collider>();
    for (engine::Collider* collider : colliders) collider->SetEnabled(false);
    plank.SetLayer(layer);
    for (engine::Collider* collider : colliders) collider->SetEnabled(true);
}

}  // namespace Tarvo
