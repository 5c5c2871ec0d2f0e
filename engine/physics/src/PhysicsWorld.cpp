/*
 * Steps the 2D simulation and keeps it level with the scene's transforms. A fixed step first takes
 * in outside changes (layers, moved transforms, joints), then prepares velocities, lets Box2D
 * solve, writes the poses back and hands out the contacts last. Transform versions tell physics'
 * own writes from game code's, so a pass that writes poses ends by recording the versions again.
 * Between steps, AfterFixedSteps shows blended poses while the bodies keep the solver's.
 */
#include "engine/physics/PhysicsWorld.h"

#include "PhysicsInternal.h"
#include "WorldImpl.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelJoint.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// A body can exist and still be disabled, as it is created that way and stays out while its object
// is inactive; the passes below skip both cases.
bool Simulated(const RigidBody& rb) {
    return rb.state()->body != nullptr && rb.state()->body->IsEnabled();
}

// Writes only if the pose differs from the last one shown or the transform has changed since, so a
// body at rest costs no transform write.
void Show(RigidBody& rb, b2Vec2 position, float angle) {
    RigidBody::State& s = *rb.state();
    Transform& t = rb.transform();
    // A parent body written just before moves this transform too: write it back where it belongs.
    if (position != s.shownPosition || angle != s.shownAngle || t.version() != s.syncedVersion) {
        // Physics knows no depth, so z is kept. The rotation becomes a pure turn about z, which
        // drops any tilt about x or y.
        t.SetPositionAndRotation({position.x, position.y, t.position().z},
                                 glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
        s.shownPosition = position;
        s.shownAngle = angle;
    }
}

}  // namespace

PhysicsWorld::Impl::Impl() : world(b2Vec2(0.0f, -9.81f)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    // Starting from the current version keeps the first Refilter from treating the whole matrix as
    // changed.
    matrixVersion = Physics::collisionMatrixVersion();
}

PhysicsWorld::Impl::~Impl() {
    // Components are gone before the world (the scene removes systems last); nothing may call back now.
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
}

// Made on first use. A default b2BodyDef gives a static body at the origin, and it gets no
// fixtures here; the world owns it.
b2Body& PhysicsWorld::Impl::Ground() {
    if (ground == nullptr) {
        b2BodyDef bd;
        ground = world.CreateBody(&bd);
    }
    return *ground;
}

// Destroying or disabling a body ends its contacts outside a step, so they are delivered at once.
// While the world is locked this does nothing.
void PhysicsWorld::Impl::FlushEnded() {
    if (!world.IsLocked()) contacts.DeliverEnded();
}

// Compares the layers cached in the collider states, so a changed object layer counts only after
// Refilter has copied it. A fixture without a collider collides with everything.
bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider* ca = ColliderOf(a);
    const Collider* cb = ColliderOf(b);
    if (ca == nullptr || cb == nullptr) return true;
    return !Physics::GetIgnoreLayerCollision(ca->state()->layer, cb->state()->layer);
}

// Box2D calls this for joints that die along with a body; the link must drop its pointer before it
// dangles.
void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
    if (auto* link = reinterpret_cast<JointLink*>(joint->GetUserData().pointer)) link->Forget();
}

// Likewise for fixtures that a destroyed body takes with it.
void PhysicsWorld::Impl::SayGoodbye(b2Fixture* fixture) {
    if (Collider* c = ColliderOf(fixture)) std::erase(c->state()->fixtures, fixture);
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (auto* w = scene.GetSystem<PhysicsWorld>()) return *w;
    return scene.AddSystem<PhysicsWorld>();
}

glm::vec2 PhysicsWorld::gravity() const {
    return ToGlm(impl_->world.GetGravity());
}

void PhysicsWorld::SetGravity(glm::vec2 gravity) {
    impl_->world.SetGravity(ToB2(gravity));
}

void PhysicsWorld::BeginFrame() {
    impl_->rays.clear();
}

/// Layer changes of objects and of the collision matrix: contacts are filtered again on the next step.
void PhysicsWorld::Impl::Refilter() {
    Impl& w = *this;
    // Compared before the stored version is overwritten. A changed matrix can affect any pair, so
    // then all colliders are refiltered, not just those whose layer changed.
    const bool all = w.matrixVersion != Physics::collisionMatrixVersion();
    w.matrixVersion = Physics::collisionMatrixVersion();
    for (Collider* c : w.colliders) {
        Collider::State& s = *c->state();
        const int layer = c->object().layer();
        if (!all && layer == s.layer) continue;
        s.layer = layer;
        for (b2Fixture* f : s.fixtures) f->Refilter();
    }
}

/// Transforms moved by game code since physics last wrote them: their bodies go there.
void PhysicsWorld::Impl::PullMovedTransforms() {
    Impl& w = *this;
    for (RigidBody* rb : w.bodies) {
        if (Simulated(*rb) && rb->transform().version() != rb->state()->syncedVersion)
            rb->SyncFromTransform();
    }
    // Rebuilds wait until the walk over the colliders is finished.
    std::vector<Collider*> rebuild;
    for (Collider* c : w.colliders) {
        Collider::State& s = *c->state();
        const Transform& t = c->transform();
        if (s.ownBody == nullptr || t.version() == s.ownVersion) continue;
        s.ownVersion = t.version();
        const glm::vec3 scale = t.lossyScale();
        // A Box2D body has no scale, so a new scale needs new shapes, while a mere move or turn
        // only needs a new body transform.
        if (glm::vec2(scale.x, scale.y) != s.builtScale) {
            rebuild.push_back(c);
        } else {
            s.ownBody->SetTransform(b2Vec2(t.position().x, t.position().y), ZAngleOf(t));
        }
    }
    for (Collider* c : rebuild) c->Rebuild();
}

void PhysicsWorld::Impl::UpdateJoints() {
    for (Joint* joint : joints) {
        if (joint->isActive()) {
            joint->Refresh();
        } else {
            joint->Create();
        }
    }
}

// Turns pending moves into the velocity that arrives in one step, so the body sweeps and meets
// contacts instead of jumping: from x = 1.5 to 2 with h = 0.02 gives 25 m/s. h must not be zero.
void PhysicsWorld::Impl::BeforeStep(float h) {
    Impl& w = *this;
    for (RigidBody* rb : w.bodies) {
        if (!Simulated(*rb)) continue;
        RigidBody::State& s = *rb->state();
        b2Body* b = s.body;
        s.previousPosition = b->GetPosition();
        s.previousAngle = b->GetAngle();
        if (s.moveTarget || s.moveAngle) {
            s.velocityBeforeMove = b->GetLinearVelocity();
            s.angularVelocityBeforeMove = b->GetAngularVelocity();
            if (s.moveTarget) b->SetLinearVelocity((1.0f / h) * (*s.moveTarget - b->GetPosition()));
            if (s.moveAngle) b->SetAngularVelocity((*s.moveAngle - b->GetAngle()) / h);
            b->SetAwake(true);
        }
        const RigidBodyDef& d = rb->def();
        // Comes after the moves, so a frozen axis overrides a move target.
        if (d.freezeX || d.freezeY) {
            b2Vec2 v = b->GetLinearVelocity();
            if (d.freezeX) v.x = 0.0f;
            if (d.freezeY) v.y = 0.0f;
            b->SetLinearVelocity(v);
        }
    }
}

void PhysicsWorld::Impl::AfterStep() {
    Impl& w = *this;
    for (RigidBody* rb : w.bodies) {
        if (!Simulated(*rb)) continue;
        RigidBody::State& s = *rb->state();
        b2Body* b = s.body;
        if (s.moveTarget || s.moveAngle) {
            // The move's velocity was for one step only; without this the body would fly on at it.
            if (s.moveTarget) b->SetLinearVelocity(s.velocityBeforeMove);
            if (s.moveAngle) b->SetAngularVelocity(s.angularVelocityBeforeMove);
            s.moveTarget.reset();
            s.moveAngle.reset();
        }
        const RigidBodyDef& d = rb->def();
        if (d.freezeX || d.freezeY) {
            // The freeze is a correction after the solver: contacts may push within a step, never across
            // steps.
            b2Vec2 v = b->GetLinearVelocity();
            b2Vec2 shift(0.0f, 0.0f);
            const b2Vec2 c = b->GetWorldCenter();
            if (d.freezeX) {
                v.x = 0.0f;
                // The centre of mass is what is held, so the body can still turn about it. Frozen
                // at 2.0 and found at 2.01, the body shifts by -0.01.
                shift.x = s.frozenCenter.x - c.x;
            }
            if (d.freezeY) {
                v.y = 0.0f;
                shift.y = s.frozenCenter.y - c.y;
            }
            b->SetLinearVelocity(v);
            if (shift.x != 0.0f || shift.y != 0.0f) b->SetTransform(b->GetPosition() + shift, b->GetAngle());
        }
    }
    for (RigidBody* rb : w.bodies) {
        if (Simulated(*rb)) Show(*rb, rb->state()->body->GetPosition(), rb->state()->body->GetAngle());
    }
    // Read only after all poses are written, so that the next pull doesn't take these writes for
    // game code's.
    for (RigidBody* rb : w.bodies) rb->state()->syncedVersion = rb->transform().version();
}

void PhysicsWorld::FixedStep(float step) {
    Impl& w = *impl_;
    w.step = step;
    lastStep_ = step;
    w.Refilter();
    w.PullMovedTransforms();
    w.UpdateJoints();
    w.BeforeStep(step);
    w.world.Step(step, kVelocityIterations, kPositionIterations);
    ++stepCount_;
    w.AfterStep();
    // By now the world is unlocked and the transforms hold the new poses.
    w.contacts.DeliverStep();
}

void PhysicsWorld::AfterFixedSteps(float interpolation) {
    Impl& w = *impl_;
    // Moves made since the last step must reach the bodies first, or the blended poses would
    // overwrite them.
    w.PullMovedTransforms();
    for (RigidBody* rb : w.bodies) {
        if (!Simulated(*rb) || !rb->def().interpolate || rb->type() == BodyType::Static) continue;
        const RigidBody::State& s = *rb->state();
        const b2Body* b = s.body;
        const float a = interpolation;
        // With a = 0.25, a body that went from x = 1 to 2 is shown at 1.25.
        const b2Vec2 p = (1.0f - a) * s.previousPosition + a * b->GetPosition();
        Show(*rb, p, s.previousAngle + a * (b->GetAngle() - s.previousAngle));
    }
    for (RigidBody* rb : w.bodies) rb->state()->syncedVersion = rb->transform().version();
}

// Skips BeforeStep, which divides by the step length, so pending moves stay for the first real
// step.
void PhysicsWorld::Prewarm() {
    Impl& w = *impl_;
    w.Refilter();
    w.PullMovedTransforms();
    w.UpdateJoints();
    // A zero-length step finds the new pairs and updates contacts, and solves nothing.
    w.world.Step(0.0f, kVelocityIterations, kPositionIterations);
}

}  // namespace engine
