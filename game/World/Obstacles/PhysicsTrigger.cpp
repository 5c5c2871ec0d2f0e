/*
 * Switches the held bodies to Dynamic when the first car enters; m_activated then turns later
 * entries away.
 */
#include "World/Obstacles/PhysicsTrigger.h"

#include "World/ColliderTag.h"

namespace Tarvo {

void PhysicsTrigger::OnTriggerEnter(engine::Collider& other) {
    if (m_activated || (!HasTag(other, "Player") && !HasTag(other, "Enemy"))) return;
    m_activated = true;
    for (const auto& body : m_rbs) {
        if (body) body->SetType(engine::BodyType::Dynamic);
    }
}

}  // namespace Tarvo
