#include "World/Obstacles/BridgeBreaker.h"

#include <cmath>

#include "World/ColliderTag.h"
#include "engine/core/Object.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"

namespace Tarvo {

int BridgeBreaker::LayerFromLayermask(std::uint32_t layerMask) {
    return engine::Physics::LayerFromLayermask(layerMask);
}

void BridgeBreaker::OnTriggerEnter(engine::Collider& other) {
    if (m_activated || (!HasTag(other, "Player") && !HasTag(other, "Enemy"))) return;
    m_activated = true;
    if (m_bridge) {
        m_restAngles.clear();
        for (const auto& plank : m_bridge->parts()) m_restAngles.push_back(plank ? plank->rotation() : 0.0f);
        m_bridge->Cut(m_numCut, m_angleLimit * 0.5f);
    }
    StartRoutine(Settle());
}

engine::Routine BridgeBreaker::Settle() {
    co_await engine::Wait{kSettleDelay};
    if (m_aiCollider) m_aiCollider->SetEnabled(false);
    const int layer = LayerFromLayermask(m_newBridgeMask);
    if (layer < 0) co_return;
    // Planks still hanging from a post and about level carry on as road; the others leave it, checked every
    // frame until none is left: a plank swung down from the far post would wall in a car that fell into the pit.
    while (m_bridge) {
        const std::vector<bool> road = StillRoad();
        bool left = false;
        for (std::size_t i = 0; i < road.size(); ++i) {
            engine::RigidBody* plank = m_bridge->parts()[i].get();
            if (plank == nullptr || plank->object().layer() == layer) continue;
            if (road[i]) {
                left = true;
            } else {
                MoveToLayer(plank->object(), layer);
            }
        }
        if (!left) co_return;
        co_await engine::NextFrame{};
    }
}

std::vector<bool> BridgeBreaker::StillRoad() const {
    const auto& parts = m_bridge->parts();
    const std::size_t count = parts.size();
    // Runs of planks joined by working hinges (plank i hangs from plank i − 1); a run holding a pinned plank hangs.
    std::vector<int> run(count, 0);
    std::vector<bool> pinned;
    for (std::size_t i = 0; i < count; ++i) {
        const engine::RigidBody* plank = parts[i].get();
        const auto* hinge = plank != nullptr ? plank->object().GetComponent<engine::HingeJoint>() : nullptr;
        const bool joined = i > 0 && hinge != nullptr && hinge->enabled() && parts[i - 1];
        if (!joined) pinned.push_back(false);
        run[i] = static_cast<int>(pinned.size()) - 1;
        if (plank != nullptr && plank->object().activeInHierarchy() && plank->type() == engine::BodyType::Static) {
            pinned.back() = true;
        }
    }
    std::vector<bool> road(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        const engine::RigidBody* plank = parts[i].get();
        if (plank == nullptr || !pinned[static_cast<std::size_t>(run[i])]) continue;
        const float rest = i < m_restAngles.size() ? m_restAngles[i] : 0.0f;
        road[i] = std::fabs(std::remainder(plank->rotation() - rest, 360.0f)) <= kMaxRoadTilt;
    }
    return road;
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
