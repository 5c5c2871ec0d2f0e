// What a collision notification carries, seen from the component that receives it.
#pragma once

#include <array>
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Object;
class RigidBody;

/// Handed to OnCollisionEnter / Stay / Exit. Pointers are valid during the call only.
struct Collision {
    /// The other collider, and the collider on our side of the contact.
    Collider* collider = nullptr;
    Collider* otherCollider = nullptr;
    /// The other collider's rigid body, or nullptr when it has none (a static collider of its own).
    RigidBody* rigidBody = nullptr;
    /// The other side's object: its rigid body's object when it has one, else the other collider's object.
    Object* object = nullptr;
    /// World contact points (m), up to two; none on exit.
    std::array<glm::vec2, 2> points{};
    int pointCount = 0;
    /// Unit contact normal, pointing from our collider towards the other one.
    glm::vec2 normal{0.0f};
    /// Velocity of the other body minus ours (m/s). Enter: sampled when the contact began, before the solver
    /// took the approach out; stay and exit: after the step.
    glm::vec2 relativeVelocity{0.0f};
};

}  // namespace engine
