// The Box2D world of a PhysicsWorld, its callbacks and the registries of live physics components.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "ContactTracker.h"
#include "engine/physics/DebugDrawList.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Joint;
class RigidBody;

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    Impl();
    ~Impl() override;

    b2World world;
    ContactTracker contacts;
    std::vector<RigidBody*> bodies;    // every RigidBody with a Box2D body, in creation order
    std::vector<Collider*> colliders;  // every collider with fixtures, in attachment order
    std::vector<Joint*> joints;        // enabled joint components
    b2Body* ground = nullptr;          // static anchor of hinges pinned to the world
    std::vector<DebugDrawList::Ray> rays;
    /// A ray in Box2D's terms: from p1 = origin to p2 = origin + normalised direction × clamped distance (m).
    struct Ray {
        glm::vec2 origin{0.0f};
        glm::vec2 dir{0.0f};
        float distance = 0.0f;
        b2RayCastInput input{};
    };
    /// A broad-phase leaf on a batch's layers: its fixture, the chain child it stands for and its fat box.
    struct RayLeaf {
        b2Fixture* fixture = nullptr;
        int32 child = 0;
        b2AABB box;
    };
    // The last batch's rays (nothing for those refused) and leaves, kept for their capacity.
    std::vector<std::optional<Ray>> batchRays;
    std::vector<RayLeaf> batchLeaves;
    std::uint32_t matrixVersion = 0;
    float step = 1.0f / 90.0f;

    b2Body& Ground();
    /// Hands out exits for contacts that world changes outside the step have just ended.
    void FlushEnded();

    // The parts of a physics step around Box2D's own.
    void Refilter();
    void PullMovedTransforms();
    void UpdateJoints();
    void BeforeStep(float h);
    void AfterStep();

    void BeginContact(b2Contact* contact) override { contacts.Begin(*contact); }
    void EndContact(b2Contact* contact) override { contacts.End(*contact); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
};

}  // namespace engine
