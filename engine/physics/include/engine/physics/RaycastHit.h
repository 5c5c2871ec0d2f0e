// The first hit of a ray cast.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Object;
class RigidBody;

/// Pointers are valid until objects are destroyed at the end of the frame.
struct RaycastHit {
    glm::vec2 point{0.0f};   // world (m)
    glm::vec2 normal{0.0f};  // unit surface normal at the hit, facing the ray's origin
    float distance = 0.0f;   // m from the origin
    float fraction = 0.0f;   // distance / query distance, 0..1
    Collider* collider = nullptr;
    /// The collider's rigid body, or nullptr for a static collider of its own.
    RigidBody* rigidBody = nullptr;
    /// The collider's object.
    Object* object = nullptr;
};

}  // namespace engine
