/*
 * Joins a wheel body to this object's chassis body with a Box2D wheel joint, giving it a sprung
 * axis and an optional motor. The settings live in def_ and outlast the joint, so Create can
 * rebuild it after DestroyJoint. Spring values depend on the bodies' masses, so UpdateSpring
 * computes them after creation and Refresh repeats that when a mass changes.
 */
#include "engine/physics/WheelJoint.h"

#include <cmath>

#include "PhysicsInternal.h"
#include "WorldImpl.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

WheelJoint::WheelJoint(WheelJointDef def) : Joint("Wheel joint"), def_(std::move(def)), state_(std::make_unique<State>()) {}

WheelJoint::~WheelJoint() = default;

void WheelJoint::Create() {
    if (state_->joint != nullptr) return;
    RigidBody* own = object().GetComponent<RigidBody>();
    RigidBody* wheel = def_.connectedBody.get();
    // Returns quietly until both bodies exist in Box2D, so a later call can still succeed. A body
    // cannot be joined to itself.
    if (own == nullptr || wheel == nullptr || own->state()->body == nullptr ||
        wheel->state()->body == nullptr || own == wheel) {
        return;
    }
    // The joint is made from the poses game code placed the bodies at.
    own->SyncIfMoved();
    wheel->SyncIfMoved();
    b2Body* chassis = own->state()->body;
    const glm::vec3 ownScale = transform().lossyScale();
    const glm::vec3 wheelScale = wheel->transform().lossyScale();
    const float axisAngle = def_.suspensionAngle * kDegToRad;
    b2WheelJointDef jd;
    jd.bodyA = chassis;
    jd.bodyB = wheel->state()->body;
    // Box2D bodies carry no scale, so it is applied to the anchors here: (0.5, -1) under scale (2,
    // 2) becomes (1, -2).
    jd.localAnchorA = ToB2(def_.anchor * glm::vec2(ownScale.x, ownScale.y));
    jd.localAnchorB = ToB2(def_.connectedAnchor * glm::vec2(wheelScale.x, wheelScale.y));
    // The authored axis is a world direction; Box2D keeps it in the chassis' frame, turning with it.
    jd.localAxisA = chassis->GetLocalVector(b2Vec2(std::cos(axisAngle), std::sin(axisAngle)));
    jd.enableMotor = def_.useMotor;
    jd.motorSpeed = def_.motorSpeed * kDegToRad;
    jd.maxMotorTorque = def_.maxMotorTorque;
    jd.collideConnected = def_.enableCollision;
    // Cast to JointLink first, so the stored address is that of the base part and can be read back
    // as a JointLink pointer.
    jd.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<JointLink*>(state_.get()));
    state_->joint = static_cast<b2WheelJoint*>(world()->impl().world.CreateJoint(&jd));
    UpdateSpring();
}

void WheelJoint::DestroyJoint() {
    if (state_->joint == nullptr) return;
    world()->impl().world.DestroyJoint(state_->joint);
    state_->joint = nullptr;
}

// Call only while the joint exists, since j is used without a null check.
void WheelJoint::Refresh() {
    b2WheelJoint* j = state_->joint;  // Box2D's body accessors are not const
    if (j->GetBodyA()->GetMass() != state_->massA || j->GetBodyB()->GetMass() != state_->massB) UpdateSpring();
}

void WheelJoint::UpdateSpring() {
    b2WheelJoint* j = state_->joint;
    if (j == nullptr) return;
    state_->massA = j->GetBodyA()->GetMass();
    state_->massB = j->GetBodyB()->GetMass();
    float k = 0.0f, c = 0.0f;
    // A frequency of zero or less leaves both values at 0, meaning no spring. Otherwise they
    // follow from the reduced mass: masses 4 and 1 give 0.8, so 1 Hz with damping ratio 0.5 yields
    // a stiffness near 31.6 and damping near 5.03.
    if (def_.frequency > 0.0f)
        b2LinearStiffness(k, c, def_.frequency, def_.dampingRatio, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(k);
    j->SetDamping(c);
}

// A Box2D joint cannot change its bodies, so it is destroyed and made anew. While the component is
// inactive only def_ changes.
void WheelJoint::SetConnectedBody(Ref<RigidBody> body) {
    def_.connectedBody = body;
    DestroyJoint();
    if (isActiveAndEnabled()) Create();
}

// Without a joint the values just wait in def_ for the next Create.
void WheelJoint::SetSuspension(float frequency, float dampingRatio) {
    def_.frequency = frequency;
    def_.dampingRatio = dampingRatio;
    UpdateSpring();
}

void WheelJoint::SetMotor(bool use, float speedDegreesPerSecond, float maxTorque) {
    physics_detail::ApplyMotor(def_, state_->joint, use, speedDegreesPerSecond, maxTorque);
}

float WheelJoint::stiffness() const {
    return state_->joint != nullptr ? state_->joint->GetStiffness() : 0.0f;
}

float WheelJoint::damping() const {
    return state_->joint != nullptr ? state_->joint->GetDamping() : 0.0f;
}

float WheelJoint::jointTranslation() const {
    return state_->joint != nullptr ? state_->joint->GetJointTranslation() : 0.0f;
}

bool WheelJoint::isActive() const {
    return state_->joint != nullptr;
}

}  // namespace engine
