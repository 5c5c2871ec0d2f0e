// A wheel joint: holds a wheel body to this (chassis) body on a sprung suspension axis, free to spin.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"

namespace engine {

struct WheelJointDef {
    /// The wheel.
    Ref<RigidBody> connectedBody{};
    /// m: where the wheel is held, in this (chassis) object's local space.
    glm::vec2 anchor{0.0f};
    /// m: the point of the wheel that is held, in the wheel's local space (its centre by default).
    glm::vec2 connectedAnchor{0.0f};
    /// Degrees, world, of the suspension axis at the time the joint is made (90 = vertical); it turns with
    /// the chassis from then on.
    float suspensionAngle = 90.0f;
    /// Hz and damping ratio of the spring; frequency 0 means no spring (free travel along the axis).
    float frequency = 2.0f;
    float dampingRatio = 0.7f;
    bool useMotor = false;
    float motorSpeed = 0.0f;          // degrees per second of the wheel relative to the chassis
    float maxMotorTorque = 10000.0f;  // N·m
    bool enableCollision = false;
};

/// Needs a RigidBody on its object and a connected body. The spring's stiffness k = m·(2πf)² and damping
/// c = 2·m·ζ·(2πf) use m = mA·mB / (mA + mB) (or the one positive mass) and are recomputed whenever a mass
/// changes. Disabling removes the joint; enabling makes it again.
class WheelJoint : public Joint {
public:
    explicit WheelJoint(WheelJointDef def = {});
    ~WheelJoint() override;

    const WheelJointDef& def() const { return def_; }
    void SetConnectedBody(Ref<RigidBody> body);
    void SetSuspension(float frequency, float dampingRatio);
    void SetMotor(bool use, float speedDegreesPerSecond, float maxTorque);
    /// N/m and N·s/m now in use.
    float stiffness() const;
    float damping() const;
    /// m along the axis from the rest position.
    float jointTranslation() const;
    bool isActive() const override;

    struct State;
    State* state() const { return state_.get(); }

private:
    void Create() override;
    void DestroyJoint() override;
    /// The spring follows mass changes.
    void Refresh() override;
    void UpdateSpring();

    WheelJointDef def_;
    std::unique_ptr<State> state_;
};

}  // namespace engine
