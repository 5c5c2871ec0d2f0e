// A hinge (revolute joint): pins this object's rigid body to a connected body, or to the world, at an anchor.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"

namespace engine {

struct HingeJointDef {
    /// None: pinned to the world at the anchor.
    Ref<RigidBody> connectedBody{};
    /// m, in this object's local space (scaled by it).
    glm::vec2 anchor{0.0f};
    bool useLimits = false;
    /// Degrees, of this body's rotation relative to the connected body, from their relative rotation at the
    /// time the joint was made. lower ≤ upper.
    float lowerAngle = 0.0f;
    float upperAngle = 0.0f;
    bool useMotor = false;
    float motorSpeed = 0.0f;      // degrees per second
    float maxMotorTorque = 0.0f;  // N·m
    /// Whether the two joined bodies still collide with each other.
    bool enableCollision = false;
};

/// Needs a RigidBody on its object. Disabling the component removes the joint; enabling it makes it again,
/// with the relative rotation of that moment as angle 0. Limits and motor can be changed at any time.
class HingeJoint : public Joint {
public:
    explicit HingeJoint(HingeJointDef def = {});
    ~HingeJoint() override;

    const HingeJointDef& def() const { return def_; }
    void SetConnectedBody(Ref<RigidBody> body);
    void SetAnchor(glm::vec2 anchor);
    bool useLimits() const { return def_.useLimits; }
    void SetUseLimits(bool use);
    void SetLimits(float lowerDegrees, float upperDegrees);
    void SetMotor(bool use, float speedDegreesPerSecond, float maxTorque);

    /// Degrees, as the limits measure it; 0 when the joint does not exist.
    float jointAngle() const;
    /// Degrees per second.
    float jointSpeed() const;
    bool isActive() const override;

    struct State;
    State* state() const { return state_.get(); }

private:
    void Create() override;
    void DestroyJoint() override;
    void Recreate();

    HingeJointDef def_;
    std::unique_ptr<State> state_;
};

}  // namespace engine
