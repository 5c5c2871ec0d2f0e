// ColliderTag: whether a collider belongs to a body tagged "Player" or "Enemy".
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Tarvo {

/// The collider's own object carries the tag, or the object of the body it is attached to (a car's wheel
/// colliders count as the car).
inline bool HasTag(const engine::Collider& collider, std::string_view tag) {
    if (collider.object().CompareTag(tag)) return true;
    const engine::RigidBody* body = collider.attachedRigidBody();
    return body != nullptr && body->object().CompareTag(tag);
}

}  // namespace Tarvo
