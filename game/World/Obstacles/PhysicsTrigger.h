// PhysicsTrigger: rocks held still until the first car arrives, then left to fall and roll.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

namespace Tarvo {

/// Fires once, for a collider tagged "Player" or "Enemy": every held body becomes Dynamic.
class PhysicsTrigger : public engine::Component {
public:
    bool m_activated = false;
    /// Held Kinematic until released.
    std::vector<engine::Ref<engine::RigidBody>> m_rbs;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tarvo
