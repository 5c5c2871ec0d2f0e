/*
 * Ties a component to one Box2D body, with the settings kept in def_ so that they can change
 * before the body exists. EnsureBody makes the body disabled, OnEnable switches it on and gathers
 * the colliders below, and the teardown paths detach colliders before destroying it.
 * SyncFromTransform carries the transform's pose into the body, while the world writes poses the
 * other way; both record syncedVersion, so neither mistakes the other's write for a move. Angles
 * are degrees for callers and radians inside.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "PhysicsInternal.h"
#include "WorldImpl.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

// Counts the ancestors: 0 for a root, 1 for its child. EnsureBody orders the world's bodies by it.
int Depth(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p != nullptr; p = p->parent()) ++d;
    return d;
}

}  // namespace

// Projects the right axis onto the xy plane: a right axis of (0, 1) gives pi/2. The result lies
// between -pi and pi, so full turns are not kept.
float ZAngleOf(const Transform& transform) {
    const glm::vec3 right = transform.right();
    return std::atan2(right.y, right.x);
}

// The caller has already tested the value; this only logs a failure and passes the result on, so
// it fits into a guard.
bool RigidBody::Usable(bool sound, const char* what) const {
    if (!sound) Log::Error("Rigid body refused a non-finite or out-of-world ", what, ": ", object().name());
    return sound;
}

RigidBody::RigidBody(RigidBodyDef def) : def_(std::move(def)), state_(std::make_unique<State>()) {}

RigidBody::~RigidBody() {
    // Only a body made for a collider of a component that never woke can still be here.
    if (state_->body != nullptr && state_->world != nullptr) {
        std::erase(state_->world->impl().bodies, this);
        state_->world->impl().world.DestroyBody(state_->body);
    }
}

void RigidBody::Awake() {
    EnsureBody();
}

void RigidBody::EnsureBody() {
    if (state_->body != nullptr) return;
    if (state_->world == nullptr) state_->world = &PhysicsWorld::Of(scene());
    PhysicsWorld::Impl& w = state_->world->impl();
    const Transform& t = transform();
    b2BodyDef bd;
    bd.type = ToB2(def_.type);
    bd.position.Set(t.position().x, t.position().y);
    bd.angle = ZAngleOf(t);
    // Box2D asserts on a non-finite pose, so the test must come before CreateBody.
    if (!InWorld(ToGlm(bd.position)) || !std::isfinite(bd.angle)) {
        Log::Error("Rigid body placed outside the world, held at the origin: ", object().name());
        bd.position.SetZero();
        bd.angle = 0.0f;
    }
    bd.enabled = false;  // until OnEnable
    // Lets code that is handed a b2Body find its component again.
    bd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    state_->body = w.world.CreateBody(&bd);
    ApplyDef();
    // Without this the first step would take the pose just read for a move by game code.
    state_->syncedVersion = t.version();
    state_->previousPosition = state_->shownPosition = bd.position;
    state_->previousAngle = state_->shownAngle = bd.angle;
    state_->frozenCenter = state_->body->GetWorldCenter();
    // Parents before children, so that writing a parent's pose never moves a child already written.
    const int depth = Depth(object());
    // Finds the first deeper body, so equals keep their order of arrival: with depths 0, 1, 1, 2 a
    // new body of depth 1 goes in before the 2.
    auto at = std::find_if(w.bodies.begin(), w.bodies.end(),
                           [&](RigidBody* b) { return Depth(b->object()) > depth; });
    w.bodies.insert(at, this);
}

// Does nothing without a body, so OnDestroy may follow an OnDisable that already destroyed it. The
// contacts that end with the body are flushed last, once the body is out of the list and the
// pointer is cleared.
void RigidBody::DestroyBody() {
    if (state_->body == nullptr) return;
    PhysicsWorld::Impl& w = state_->world->impl();
    std::erase(w.bodies, this);
    w.world.DestroyBody(state_->body);
    state_->body = nullptr;
    w.FlushEnded();
}

// Needs a body. The mass comes last because SetType and SetFixedRotation reset it.
void RigidBody::ApplyDef() {
    b2Body* b = state_->body;
    b->SetType(ToB2(def_.type));
    b->SetLinearDamping(def_.linearDrag);
    b->SetAngularDamping(def_.angularDrag);
    b->SetGravityScale(def_.gravityScale);
    b->SetFixedRotation(def_.freezeRotation);
    b->SetBullet(def_.bullet);
    b->SetSleepingAllowed(def_.sleepingAllowed);
    ApplyMass();
}

// Called after whatever may have reset the mass. Without a body it returns, and the def's mass is
// applied when EnsureBody makes one.
void RigidBody::ApplyMass() {
    b2Body* b = state_->body;
    if (b == nullptr || def_.type != BodyType::Dynamic) return;
    // Box2D has just reset the mass to the densities' (fixture change, type change, fixed rotation) or will
    // do so on the next of those: start from the densities every time.
    b->ResetMassData();
    if (def_.useAutoMass) return;
    // Written as a negation so that NaN is refused as well.
    if (!(def_.mass <= kMaxMass)) {
        Log::Error("Rigid body mass out of range, its colliders' densities kept: ", object().name());
        return;
    }
    b2MassData md;
    b->GetMassData(&md);
    // A zero or negative mass ends up as this small positive one.
    const float mass = std::max(def_.mass, 1e-6f);
    const float centreOffset = b2Dot(md.center, md.center);
    float inertia = 0.0f;
    // Box2D gives the inertia about the body's origin: take it to the centre of mass, scale it
    // with the mass, then move it back. With mass 2, I = 5 and the centre 1 m out, the central
    // part is 5 - 2 = 3; for a mass of 4 it becomes 6, and 6 + 4 = 10 is set.
    if (md.mass > 0.0f) inertia = (md.I - md.mass * centreOffset) * (mass / md.mass);
    // No rotational inertia (no shape with area) must reach Box2D as none, or it asserts on the rounding.
    md.I = inertia > 0.0f && std::isfinite(inertia) ? inertia + mass * centreOffset : 0.0f;
    md.mass = mass;
    b->SetMassData(&md);
}

void RigidBody::SyncFromTransform() {
    b2Body* b = state_->body;
    const Transform& t = transform();
    const b2Vec2 p(t.position().x, t.position().y);
    const float a = ZAngleOf(t);
    if (!InWorld(ToGlm(p)) || !std::isfinite(a)) {
        Log::Error("Rigid body moved outside the world, left where it was: ", object().name());
        // Marks the bad pose as seen, so it is logged once per move and not on every step.
        state_->syncedVersion = t.version();
        return;
    }
    // A version can change without the 2D pose doing so, for example by a move in z; a sleeping
    // body then stays asleep.
    if (p != b->GetPosition() || a != b->GetAngle()) {
        b->SetTransform(p, a);
        b->SetAwake(true);
    }
    // Both ends of the interpolation start from the new pose, so a jump isn't blended across the
    // gap.
    state_->previousPosition = state_->shownPosition = p;
    state_->previousAngle = state_->shownAngle = a;
    // A freeze now holds the new place instead of pulling the body back to the old one.
    state_->frozenCenter = b->GetWorldCenter();
    state_->syncedVersion = t.version();
}

void RigidBody::SyncIfMoved() {
    if (state_->body != nullptr && transform().version() != state_->syncedVersion) SyncFromTransform();
}

// The pose is brought up to date before the body is enabled, so no contacts arise at the old
// place. Colliders come last, as they need the body.
void RigidBody::OnEnable() {
    EnsureBody();
    SyncIfMoved();
    state_->body->SetEnabled(true);
    AttachCollidersBelow();
}

void RigidBody::OnDisable() {
    if (state_->body == nullptr) return;
    if (object().isDestroying()) {
        DetachAllColliders(false);
        DestroyBody();
    } else if (!object().activeInHierarchy()) {
        // Out of the simulation, velocity kept, until the object comes back.
        state_->body->SetEnabled(false);
        // Disabling the body has ended its contacts.
        state_->world->impl().FlushEnded();
    } else {
        // The component alone goes: its colliders move to the next body up, or become static ones.
        DetachAllColliders(true);
        DestroyBody();
    }
}

void RigidBody::OnDestroy() {
    DetachAllColliders(false);
    DestroyBody();
}

// Takes over active colliders that sit on another body or none but for which FindBody now names
// this one; the others stay where they are.
void RigidBody::AttachCollidersBelow() {
    for (Collider* c : object().GetComponentsInChildren<Collider>()) {
        if (c->isActiveAndEnabled() && c->body_ != this && c->FindBody() == this) {
            c->Detach();
            c->Attach();
        }
    }
}

void RigidBody::DetachAllColliders(bool reattachElsewhere) {
    // A copy, so the loop doesn't depend on colliders_ while Detach and Attach run.
    const std::vector<Collider*> attached = colliders_;
    for (Collider* c : attached) {
        c->Detach();
        if (reattachElsewhere && c->isActiveAndEnabled()) c->Attach();
    }
}

void RigidBody::SetType(BodyType type) {
    if (def_.type == type) return;
    def_.type = type;
    if (state_->body == nullptr) return;
    // Box2D destroys the contacts and resets the mass data here. So the def's mass is applied
    // again, the frozen centre is taken anew, and the ended contacts are flushed.
    state_->body->SetType(ToB2(type));
    ApplyMass();
    state_->frozenCenter = state_->body->GetWorldCenter();
    state_->world->impl().FlushEnded();
}

// For a dynamic body this is the mass in effect, which differs from the def's under auto mass or
// when the def's was refused. Other types have none.
float RigidBody::mass() const {
    if (state_->body != nullptr && def_.type == BodyType::Dynamic) return state_->body->GetMass();
    return def_.type == BodyType::Dynamic ? def_.mass : 0.0f;
}

void RigidBody::SetMass(float kg) {
    def_.mass = kg;
    ApplyMass();
}

void RigidBody::SetUseAutoMass(bool autoMass) {
    def_.useAutoMass = autoMass;
    ApplyMass();
}

// Undoes the shift to the body's origin, giving the inertia about the centre of mass: 10 with a
// mass of 4 and the centre 1 m out gives 6.
float RigidBody::inertia() const {
    return state_->body != nullptr
               ? state_->body->GetInertia() - state_->body->GetMass() * b2Dot(state_->body->GetLocalCenter(),
                                                                              state_->body->GetLocalCenter())
               : 0.0f;
}

glm::vec2 RigidBody::worldCenterOfMass() const {
    return state_->body != nullptr ? ToGlm(state_->body->GetWorldCenter())
                                   : glm::vec2(transform().position());
}

void RigidBody::SetLinearDrag(float drag) {
    def_.linearDrag = drag;
    if (state_->body != nullptr) state_->body->SetLinearDamping(drag);
}

void RigidBody::SetAngularDrag(float drag) {
    def_.angularDrag = drag;
    if (state_->body != nullptr) state_->body->SetAngularDamping(drag);
}

void RigidBody::SetGravityScale(float scale) {
    def_.gravityScale = scale;
    if (state_->body != nullptr) state_->body->SetGravityScale(scale);
}

// The centre of mass as it is now becomes the line to hold; the world brings the body back to it
// after each step.
void RigidBody::SetFreezeX(bool freeze) {
    def_.freezeX = freeze;
    if (state_->body != nullptr) state_->frozenCenter.x = state_->body->GetWorldCenter().x;
}

void RigidBody::SetFreezeY(bool freeze) {
    def_.freezeY = freeze;
    if (state_->body != nullptr) state_->frozenCenter.y = state_->body->GetWorldCenter().y;
}

void RigidBody::SetFreezeRotation(bool freeze) {
    def_.freezeRotation = freeze;
    if (state_->body == nullptr) return;
    state_->body->SetFixedRotation(freeze);  // resets the mass data
    ApplyMass();
}

void RigidBody::SetFreezeAll(bool freeze) {
    SetFreezeX(freeze);
    SetFreezeY(freeze);
    SetFreezeRotation(freeze);
    // Freezing also stops the body at once. Releasing it gives no velocity back.
    if (freeze) {
        SetVelocity({0.0f, 0.0f});
        SetAngularVelocity(0.0f);
    }
}

void RigidBody::SetBullet(bool bullet) {
    def_.bullet = bullet;
    if (state_->body != nullptr) state_->body->SetBullet(bullet);
}

// Nothing to pass to Box2D: the world reads the flag when it shows poses between steps.
void RigidBody::SetInterpolate(bool interpolate) {
    def_.interpolate = interpolate;
}

void RigidBody::SetSleepingAllowed(bool allowed) {
    def_.sleepingAllowed = allowed;
    if (state_->body != nullptr) state_->body->SetSleepingAllowed(allowed);
}

void RigidBody::SetMaterial(std::optional<PhysicsMaterial> material) {
    def_.material = material;
    for (Collider* c : colliders_) {
        // A collider with a material of its own is left alone; the others are given theirs anew.
        if (!c->material()) c->ApplyMaterial();
    }
}

glm::vec2 RigidBody::velocity() const {
    return state_->body != nullptr ? ToGlm(state_->body->GetLinearVelocity()) : glm::vec2(0.0f);
}

// A refused value leaves the old velocity in place. Without a body a good value is dropped, not
// kept for later.
void RigidBody::SetVelocity(glm::vec2 velocity) {
    if (!Usable(Finite(velocity), "velocity")) return;
    if (state_->body != nullptr) state_->body->SetLinearVelocity(ToB2(velocity));
}

float RigidBody::angularVelocity() const {
    return state_->body != nullptr ? state_->body->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    if (!Usable(std::isfinite(degreesPerSecond), "angular velocity")) return;
    if (state_->body != nullptr) state_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

glm::vec2 RigidBody::GetPointVelocity(glm::vec2 worldPoint) const {
    return state_->body != nullptr ? ToGlm(state_->body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)))
                                   : glm::vec2(0.0f);
}

// A force acts over the coming step, an impulse at once. On a mass of 2, a force of 10 over 0.02 s
// adds 0.1 m/s, while an impulse of 10 adds 5 m/s. Both wake the body.
void RigidBody::AddForce(glm::vec2 force, ForceMode mode) {
    b2Body* b = state_->body;
    if (b == nullptr || !Usable(Finite(force), "force")) return;
    if (mode == ForceMode::Force) {
        b->ApplyForceToCenter(ToB2(force), true);
    } else {
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
    }
}

// Off the centre of mass the push also turns the body, so the point is checked as well as the
// force.
void RigidBody::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode mode) {
    b2Body* b = state_->body;
    if (b == nullptr || !Usable(Finite(force) && InWorld(worldPoint), "force")) return;
    if (mode == ForceMode::Force) {
        b->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    } else {
        b->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    }
}

void RigidBody::AddTorque(float torque, ForceMode mode) {
    b2Body* b = state_->body;
    if (b == nullptr || !Usable(std::isfinite(torque), "torque")) return;
    if (mode == ForceMode::Force) {
        b->ApplyTorque(torque, true);
    } else {
        b->ApplyAngularImpulse(torque, true);
    }
}

// The simulated position; with interpolation on, the transform may show a blended one between two
// steps.
glm::vec2 RigidBody::position() const {
    return state_->body != nullptr ? ToGlm(state_->body->GetPosition()) : glm::vec2(transform().position());
}

float RigidBody::rotation() const {
    return (state_->body != nullptr ? state_->body->GetAngle() : ZAngleOf(transform())) * kRadToDeg;
}

void RigidBody::SetPosition(glm::vec2 position) {
    if (state_->body == nullptr || !Usable(InWorld(position), "position")) return;
    state_->body->SetTransform(ToB2(position), state_->body->GetAngle());
    transform().SetPosition({position, transform().position().z});
    // Also resets the interpolation start and the frozen centre, so the jump is neither blended
    // nor undone by a freeze.
    SyncFromTransform();
}

void RigidBody::SetRotation(float degrees) {
    if (state_->body == nullptr || !Usable(std::isfinite(degrees), "rotation")) return;
    state_->body->SetTransform(state_->body->GetPosition(), degrees * kDegToRad);
    // The sync below reads the angle back from the transform, so it ends up between -180 and 180:
    // 270 becomes -90.
    transform().SetRotation(glm::angleAxis(degrees * kDegToRad, glm::vec3(0, 0, 1)));
    SyncFromTransform();
}

// Only stores the target, so the last call before a step wins; BeforeStep turns it into a
// velocity. A static body can't have one and is placed directly.
void RigidBody::MovePosition(glm::vec2 position) {
    if (!Usable(InWorld(position), "position")) return;
    if (def_.type == BodyType::Static) {
        SetPosition(position);
    } else {
        state_->moveTarget = ToB2(position);
    }
}

void RigidBody::MoveRotation(float degrees) {
    if (!Usable(std::isfinite(degrees), "rotation")) return;
    if (def_.type == BodyType::Static) {
        SetRotation(degrees);
    } else {
        state_->moveAngle = degrees * kDegToRad;
    }
}

void RigidBody::Sleep() {
    if (state_->body != nullptr) state_->body->SetAwake(false);
}

void RigidBody::WakeUp() {
    if (state_->body != nullptr) state_->body->SetAwake(true);
}

bool RigidBody::IsSleeping() const {
    return state_->body != nullptr && !state_->body->IsAwake();
}

bool RigidBody::IsTouchingLayers(std::uint32_t layerMask) const {
    if (state_->body == nullptr) return false;
    for (const b2ContactEdge* e = state_->body->GetContactList(); e != nullptr; e = e->next) {
        const b2Contact* c = e->contact;
        // Box2D keeps a contact as soon as the bounding boxes overlap, so the shapes must be
        // checked for real touch. Sensors don't count.
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
        // This body can be on either side of the contact.
        const b2Fixture* other =
            c->GetFixtureA()->GetBody() == state_->body ? c->GetFixtureB() : c->GetFixtureA();
        const Collider* oc = ColliderOf(other);
        // Layer 3 is bit 3, so a mask of 8 matches it. The layer is the one last copied into the
        // collider's state.
        if (oc != nullptr && (layerMask & (1u << oc->state()->layer)) != 0) return true;
    }
    return false;
}

bool RigidBody::isSimulated() const {
    return state_->body != nullptr && state_->body->IsEnabled();
}

}  // namespace engine
