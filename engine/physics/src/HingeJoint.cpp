/*
 * Keeps a hinge's settings in def_, with angles in degrees, and mirrors them into a Box2D revolute
 * joint while one exists. Setters store the value first, so it survives until the next Create even
 * when there is no joint. Limits and motor are then changed on the live joint, while a new anchor
 * or connected body means destroying and rebuilding it. A null state_->joint marks the absence of
 * a joint; DestroyJoint sets it, and so does State::Forget.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include "PhysicsInternal.h"
#include "WorldImpl.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

HingeJoint::HingeJoint(HingeJointDef def) : Joint("Hinge joint"), def_(std::move(def)), state_(std::make_unique<State>()) {
    if (def_.lowerAngle > def_.upperAngle) std::swap(def_.lowerAngle, def_.upperAngle);
}

HingeJoint::~HingeJoint() = default;

void HingeJoint::Create() {
    // A second joint would overwrite the only pointer to the first and leave that one in the
    // world.
    if (state_->joint != nullptr) return;
    RigidBody* own = object().GetComponent<RigidBody>();
    if (own == nullptr || own->state()->body == nullptr) return;
    PhysicsWorld::Impl& w = world()->impl();
    RigidBody* connected = def_.connectedBody.get();
    b2Body* other = connected == nullptr ? &w.Ground() : connected->state()->body;
    // Box2D asserts that a joint links two different bodies.
    if (other == nullptr || other == own->state()->body) return;
    // The joint is made from the poses game code placed the bodies at.
    own->SyncIfMoved();
    if (connected != nullptr) connected->SyncIfMoved();
    b2Body* ownBody = own->state()->body;
    const glm::vec3 scale = transform().lossyScale();
    // Bodies carry no scale, so it is applied to the anchor first: (0.5, 0) under scale (2, 1)
    // becomes (1, 0) in the body's frame.
    const b2Vec2 anchor = ownBody->GetWorldPoint(ToB2(def_.anchor * glm::vec2(scale.x, scale.y)));
    b2RevoluteJointDef jd;
    // A is the connected body: the joint angle is this body's rotation relative to it.
    jd.Initialize(other, ownBody, anchor);
    jd.enableLimit = def_.useLimits;
    jd.lowerAngle = def_.lowerAngle * kDegToRad;
    jd.upperAngle = def_.upperAngle * kDegToRad;
    jd.enableMotor = def_.useMotor;
    jd.motorSpeed = def_.motorSpeed * kDegToRad;
    jd.maxMotorTorque = def_.maxMotorTorque;
    jd.collideConnected = def_.enableCollision;
    // Converted to the base class before it becomes an integer, so it must be read back as
    // JointLink*, not as State*.
    jd.userData.pointer = reinterpret_cast<std::uintptr_t>(static_cast<JointLink*>(state_.get()));
    state_->joint = static_cast<b2RevoluteJoint*>(w.world.CreateJoint(&jd));
}

void HingeJoint::DestroyJoint() {
    if (state_->joint == nullptr) return;
    world()->impl().world.DestroyJoint(state_->joint);
    state_->joint = nullptr;
}

void HingeJoint::Recreate() {
    DestroyJoint();
    if (isActiveAndEnabled()) Create();
}

void HingeJoint::SetConnectedBody(Ref<RigidBody> body) {
    def_.connectedBody = body;
    // Before the first OnEnable there is no world and storing the value is enough; later, Recreate
    // itself checks whether the joint is enabled.
    if (world() != nullptr) Recreate();
}

void HingeJoint::SetAnchor(glm::vec2 anchor) {
    def_.anchor = anchor;
    if (world() != nullptr) Recreate();
}

void HingeJoint::SetUseLimits(bool use) {
    def_.useLimits = use;
    if (state_->joint != nullptr) state_->joint->EnableLimit(use);
}

void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
    if (lowerDegrees > upperDegrees) std::swap(lowerDegrees, upperDegrees);  // Box2D aborts on lower > upper
    def_.lowerAngle = lowerDegrees;
    def_.upperAngle = upperDegrees;
    if (state_->joint != nullptr)
        state_->joint->SetLimits(lowerDegrees * kDegToRad, upperDegrees * kDegToRad);
}

void HingeJoint::SetMotor(bool use, float speedDegreesPerSecond, float maxTorque) {
    physics_detail::ApplyMotor(def_, state_->joint, use, speedDegreesPerSecond, maxTorque);
}

float HingeJoint::jointAngle() const {
    // Zero is also a real angle; isActive tells the two cases apart.
    return state_->joint != nullptr ? state_->joint->GetJointAngle() * kRadToDeg : 0.0f;
}

float HingeJoint::jointSpeed() const {
    return state_->joint != nullptr ? state_->joint->GetJointSpeed() * kRadToDeg : 0.0f;
}

bool HingeJoint::isActive() const {
    return state_->joint != nullptr;
}

}  // namespace engine
