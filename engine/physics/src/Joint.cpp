/*
 * Ties a joint to its scene's physics world while it is enabled; the subclass builds and removes
 * the Box2D joint in Create and DestroyJoint.
 */
#include "engine/physics/Joint.h"

#include <algorithm>

#include "WorldImpl.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void Joint::OnEnable() {
    world_ = &PhysicsWorld::Of(scene());
    world_->impl().joints.push_back(this);
    // Only logged: Create still runs and must cope with the missing body, as HingeJoint's does by
    // returning early.
    if (object().GetComponent<RigidBody>() == nullptr) Log::Error(kind_, " needs a rigid body: ", object().name());
    Create();
}

void Joint::OnDisable() {
    DestroyJoint();
    std::erase(world_->impl().joints, this);
}

}  // namespace engine
