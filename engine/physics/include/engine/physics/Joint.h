// Base of the physics joints: while enabled a joint is listed by the world, which makes it once its bodies exist.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;

/// Needs a RigidBody on its object. Enabling makes the physics joint (or, when a body is not in the simulation
/// yet, the world makes it at the next step); disabling removes it.
class Joint : public Component {
public:
    /// Whether the physics joint exists now.
    virtual bool isActive() const = 0;

protected:
    /// `kind` names the joint in log lines ("Hinge joint").
    explicit Joint(const char* kind) : kind_(kind) {}

    void OnEnable() override;
    void OnDisable() override;
    /// The world this joint is listed in; nullptr before its first enabling.
    PhysicsWorld* world() const { return world_; }

private:
    friend class PhysicsWorld;
    /// Makes the physics joint when both bodies are in the simulation; nothing when it exists.
    virtual void Create() = 0;
    virtual void DestroyJoint() = 0;
    /// Once a step while the joint exists.
    virtual void Refresh() {}

    const char* kind_;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
