/*
 * Settles the race on the first tagged crossing. A player's car is halted before the level hears
 * of the win and the effects play, while an opponent's crossing reports a loss with the line's x
 * position; either way the line is then spent.
 */
#include "World/EndLevelTrigger.h"

#include "World/ColliderTag.h"
#include "World/Level.h"
#include "World/Vehicle.h"

namespace Tarvo {

Level* EndLevelTrigger::level() const { return object().GetComponentInParent<Level>(); }

void EndLevelTrigger::Retry() {
    m_isTriggered = false;
    SetEnabled(true);
}

void EndLevelTrigger::Spend() {
    m_isTriggered = true;
    SetEnabled(false);
}

void EndLevelTrigger::OnTriggerEnter(engine::Collider& other) {
    // A car may have several colliders, so contacts after the first must be ignored.
    if (m_isTriggered) return;
    if (HasTag(other, "Player")) {
        if (auto* car = other.object().GetComponentInParent<Vehicle>()) {
            car->StopCar();
        } else if (auto* body = other.attachedRigidBody()) {
            body->SetFreezeAll(true);
        }
        if (auto* owner = level()) owner->OnLevelWon();
        for (auto& ps : m_listPS) {
            if (auto* p = ps.get()) p->Play();
        }
        Spend();
    } else if (HasTag(other, "Enemy")) {
        // The opponent is not stopped: it drives on past the line.
        if (auto* owner = level()) owner->OnLevelFailed(transform().position().x);
        Spend();
    }
}

}  // namespace Tarvo
