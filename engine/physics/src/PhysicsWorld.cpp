#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "PhysicsInternal.h"
#include "WorldImpl.h"
#include "engine/core/Log.h"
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
constexpr std::size_t kMaxRaysKept = 256;
constexpr float kMaxRayDistance = 1e5f;  // m: keeps Box2D's ray box finite

bool Simulated(const RigidBody& rb) {
    return rb.state()->body != nullptr && rb.state()->body->IsEnabled();
}

bool InMask(const Collider& c, std::uint32_t mask) {
    return (mask & (1u << c.object().layer())) != 0;
}

void Show(RigidBody& rb, b2Vec2 position, float angle) {
    RigidBody::State& s = *rb.state();
    Transform& t = rb.transform();
    // A parent body written just before moves this transform too: write it back where it belongs.
    if (position != s.shownPosition || angle != s.shownAngle || t.version() != s.syncedVersion) {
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
    matrixVersion = Physics::collisionMatrixVersion();
}

PhysicsWorld::Impl::~Impl() {
    // Components are gone before the world (the scene removes systems last); nothing may call back now.
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
}

b2Body& PhysicsWorld::Impl::Ground() {
    if (ground == nullptr) {
        b2BodyDef bd;
        ground = world.CreateBody(&bd);
    }
    return *ground;
}

void PhysicsWorld::Impl::FlushEnded() {
    if (!world.IsLocked()) contacts.DeliverEnded();
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider* ca = ColliderOf(a);
    const Collider* cb = ColliderOf(b);
    if (ca == nullptr || cb == nullptr) return true;
    return !Physics::GetIgnoreLayerCollision(ca->state()->layer, cb->state()->layer);
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
    if (auto* link = reinterpret_cast<JointLink*>(joint->GetUserData().pointer)) link->Forget();
}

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
    std::vector<Collider*> rebuild;
    for (Collider* c : w.colliders) {
        Collider::State& s = *c->state();
        const Transform& t = c->transform();
        if (s.ownBody == nullptr || t.version() == s.ownVersion) continue;
        s.ownVersion = t.version();
        const glm::vec3 scale = t.lossyScale();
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
    w.contacts.DeliverStep();
}

void PhysicsWorld::AfterFixedSteps(float interpolation) {
    Impl& w = *impl_;
    w.PullMovedTransforms();
    for (RigidBody* rb : w.bodies) {
        if (!Simulated(*rb) || !rb->def().interpolate || rb->type() == BodyType::Static) continue;
        const RigidBody::State& s = *rb->state();
        const b2Body* b = s.body;
        const float a = interpolation;
        const b2Vec2 p = (1.0f - a) * s.previousPosition + a * b->GetPosition();
        Show(*rb, p, s.previousAngle + a * (b->GetAngle() - s.previousAngle));
    }
    for (RigidBody* rb : w.bodies) rb->state()->syncedVersion = rb->transform().version();
}

void PhysicsWorld::Prewarm() {
    Impl& w = *impl_;
    w.Refilter();
    w.PullMovedTransforms();
    w.UpdateJoints();
    // A zero-length step finds the new pairs and updates contacts, and solves nothing.
    w.world.Step(0.0f, kVelocityIterations, kPositionIterations);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                                std::uint32_t layerMask) {
    Impl& w = *impl_;
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !std::isfinite(length) || !(distance >= 0.0f)) return std::nullopt;
    if (!InWorld(origin)) {
        Log::Error("Ray cast from outside the world or not finite, refused");
        return std::nullopt;
    }
    const glm::vec2 dir = direction / length;
    distance = std::min(distance, kMaxRayDistance);

    const auto hitOf = [](b2Fixture* f) {
        RaycastHit hit;
        hit.collider = ColliderOf(f);
        hit.rigidBody = hit.collider->attachedRigidBody();
        hit.object = &hit.collider->object();
        return hit;
    };

    // Box2D reports nothing for a ray that starts inside a solid shape: look for one first.
    struct Inside final : b2QueryCallback {
        b2Vec2 point;
        std::uint32_t mask;
        b2Fixture* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            const b2Shape::Type type = f->GetType();
            if (type == b2Shape::e_chain || type == b2Shape::e_edge) return true;
            const Collider* c = ColliderOf(f);
            if (c == nullptr || !InMask(*c, mask) || !f->TestPoint(point)) return true;
            found = f;
            return false;
        }
    } inside;
    inside.point = ToB2(origin);
    inside.mask = layerMask;
    b2AABB box;
    box.lowerBound = inside.point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = inside.point + b2Vec2(1e-4f, 1e-4f);
    w.world.QueryAABB(&inside, box);

    std::optional<RaycastHit> result;
    if (inside.found != nullptr) {
        RaycastHit hit = hitOf(inside.found);
        hit.point = origin;
        hit.normal = -dir;
        result = hit;
    } else if (distance > 0.0f) {
        // Walk the broad phase ourselves so the layer mask is tested before the shape, not after it (b2World's
        // ray cast runs every shape test first); the tree and the clipping are b2World's, so hits are the same.
        struct Closest {
            const b2BroadPhase* broadPhase = nullptr;
            std::uint32_t mask = 0;
            b2Fixture* fixture = nullptr;
            b2Vec2 point, normal;
            float fraction = 1.0f;
            float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
                const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
                b2Fixture* f = proxy->fixture;
                const Collider* c = ColliderOf(f);
                if (c == nullptr || !InMask(*c, mask)) return input.maxFraction;
                b2RayCastOutput output;
                if (!f->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
                fixture = f;
                fraction = output.fraction;
                normal = output.normal;
                point = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
                return output.fraction;  // clip the ray: later reports can only be closer
            }
        } closest;
        closest.broadPhase = &w.world.GetContactManager().m_broadPhase;
        closest.mask = layerMask;
        b2RayCastInput input;
        input.p1 = ToB2(origin);
        input.p2 = ToB2(origin + dir * distance);
        input.maxFraction = 1.0f;
        closest.broadPhase->RayCast(&closest, input);
        if (closest.fixture != nullptr) {
            RaycastHit hit = hitOf(closest.fixture);
            hit.point = ToGlm(closest.point);
            hit.normal = ToGlm(closest.normal);
            hit.fraction = closest.fraction;
            hit.distance = closest.fraction * distance;
            result = hit;
        }
    }
    if (w.rays.size() < kMaxRaysKept) {
        w.rays.push_back({origin, result ? result->point : origin + dir * distance, result.has_value(),
                          result ? glm::vec4(1.0f, 0.55f, 0.1f, 1.0f) : glm::vec4(0.6f, 0.6f, 0.6f, 1.0f)});
    }
    return result;
}

}  // namespace engine
