/*
 * Ties a collider to a Box2D body: it takes the nearest usable rigid body up the object tree, or
 * makes a static body of its own, and hangs the shapes from BuildShapes on it. Awake has to come
 * before OnEnable, because Attach does nothing until the world is set. Shape changes go through
 * Rebuild, which detaches and attaches again and so ends current contacts, while density and
 * material are written to the existing fixtures.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "PhysicsInternal.h"
#include "WorldImpl.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<State>()) {}

Collider::~Collider() = default;

void Collider::Awake() {
    state_->world = &PhysicsWorld::Of(scene());
}

void Collider::OnEnable() {
    Attach();
}

void Collider::OnDisable() {
    Detach();
}

// Walks up from the collider's own object, so the nearest body wins. Disabled bodies and bodies
// being destroyed are passed over, which lets the collider fall to one further up or, on nullptr,
// to a static body of its own.
RigidBody* Collider::FindBody() const {
    for (const Object* o = &object(); o != nullptr; o = o->parent()) {
        if (RigidBody* rb = o->GetComponent<RigidBody>();
            rb != nullptr && rb->enabled() && !rb->isDestroying()) {
            return rb;
        }
    }
    return nullptr;
}

void Collider::Attach() {
    if (state_->attached || state_->world == nullptr) return;
    PhysicsWorld::Impl& w = state_->world->impl();
    const Transform& t = transform();
    const glm::vec3 worldPos = t.position();
    const float worldAngle = ZAngleOf(t);
    const glm::vec3 scale = t.lossyScale();
    RigidBody* rb = FindBody();
    b2Body* target = nullptr;
    glm::vec2 position{0.0f};
    float angle = 0.0f;
    if (rb != nullptr) {
        rb->EnsureBody();
        target = rb->state()->body;
        if (&rb->object() != &object()) {
            // Placed by the two objects' transforms, which agree with each other even while interpolated.
            const Transform& bt = rb->transform();
            const float bodyAngle = ZAngleOf(bt);
            const glm::vec2 d = glm::vec2(worldPos) - glm::vec2(bt.position());
            const float c = std::cos(-bodyAngle), s = std::sin(-bodyAngle);
            // Turns the world offset back by the body's angle into the body's local frame. Body at
            // (2, 0) turned 90°, collider at (2, 3): d = (0, 3), c = 0, s = -1, so position = (3,
            // 0).
            position = {c * d.x - s * d.y, s * d.x + c * d.y};
            angle = worldAngle - bodyAngle;
        }
    } else {
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position.Set(worldPos.x, worldPos.y);
        bd.angle = worldAngle;
        state_->ownBody = w.world.CreateBody(&bd);
        state_->ownVersion = t.version();
        target = state_->ownBody;
    }
    body_ = rb;
    physics_detail::ShapeBuilder builder(*target, *this, position, angle, {scale.x, scale.y});
    BuildShapes(builder);
    state_->fixtures = builder.fixtures();
    state_->layer = object().layer();
    state_->builtScale = {scale.x, scale.y};
    state_->attached = true;
    w.colliders.push_back(this);
    if (rb != nullptr) {
        rb->colliders_.push_back(this);
        rb->ApplyMass();
    }
    WakeBodiesAround();
}

void Collider::WakeBodiesAround() const {
    // Box2D updates no contact between a sleeping body and a new fixture: wake what may touch it.
    if (state_->fixtures.empty()) return;
    struct Waker final : b2QueryCallback {
        const b2Body* self;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() != self) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = state_->fixtures.front()->GetBody();
    const Bounds2D b = bounds();
    b2AABB box;
    box.lowerBound = ToB2(b.min);
    box.upperBound = ToB2(b.max);
    state_->world->impl().world.QueryAABB(&waker, box);
}

// Fixtures go before the static body that holds them, since destroying a b2Body frees its fixtures
// too. FlushEnded comes last: it sends the exits for contacts that ended here, and handlers then
// find the collider off both lists and marked detached.
void Collider::Detach() {
    if (!state_->attached) return;
    PhysicsWorld::Impl& w = state_->world->impl();
    for (b2Fixture* f : state_->fixtures) f->GetBody()->DestroyFixture(f);
    state_->fixtures.clear();
    if (state_->ownBody != nullptr) {
        w.world.DestroyBody(state_->ownBody);
        state_->ownBody = nullptr;
    }
    if (body_ != nullptr) {
        std::erase(body_->colliders_, this);
        if (body_->state()->body != nullptr) body_->ApplyMass();
        body_ = nullptr;
    }
    std::erase(w.colliders, this);
    state_->attached = false;
    w.FlushEnded();
}

void Collider::Rebuild() {
    if (!state_->attached) return;
    Detach();
    Attach();
}

void Collider::SetOffset(glm::vec2 offset) {
    offset_ = offset;
    Rebuild();
}

// ContactTracker fixes whether a pair is a trigger pair when it begins, so a change needs a
// rebuild to end the old pairs; setting the same value again leaves contacts alone.
void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    Rebuild();
}

void Collider::SetDensity(float density) {
    density_ = density;
    // Box2D gets at least 0.0001, so a density of 0 still counts a little; density_ keeps the
    // value as given. SetDensity alone does not update the b2Body's mass, hence ApplyMass below.
    for (b2Fixture* f : state_->fixtures) f->SetDensity(std::max(density, 1e-4f));
    if (body_ != nullptr && body_->state()->body != nullptr) body_->ApplyMass();
}

void Collider::SetMaterial(std::optional<PhysicsMaterial> material) {
    material_ = material;
    ApplyMaterial();
}

void Collider::ApplyMaterial() {
    const PhysicsMaterial m = effectiveMaterial();
    for (b2Fixture* f : state_->fixtures) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
        // Box2D mixes materials when a contact is made: refresh the contacts that already exist.
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e != nullptr; e = e->next) {
            b2Contact* c = e->contact;
            if (c->GetFixtureA() != f && c->GetFixtureB() != f) continue;
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

PhysicsMaterial Collider::effectiveMaterial() const {
    if (material_) return *material_;
    if (body_ != nullptr && body_->material()) return *body_->material();
    return {};
}

Bounds2D Collider::bounds() const {
    // Without fixtures the result is a zero-size box at the object's position, not the inverted
    // infinite one the loop starts from.
    if (state_->fixtures.empty()) {
        const glm::vec2 p(transform().position());
        return {p, p};
    }
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const b2Fixture* f : state_->fixtures) {
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
            // The polygon itself, without the skin collisions rest on.
            const float skin = shape->GetType() == b2Shape::e_polygon ? shape->m_radius : 0.0f;
            // With a skin of 0.01 m, a 1 m box has a 1.02 m AABB and is reported as 1 m. A
            // circle's m_radius is its real size, so it stays in.
            lo = glm::min(lo, ToGlm(box.lowerBound) + skin);
            hi = glm::max(hi, ToGlm(box.upperBound) - skin);
        }
    }
    return {lo, hi};
}

bool Collider::OverlapPoint(glm::vec2 point) const {
    return std::any_of(state_->fixtures.begin(), state_->fixtures.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

}  // namespace engine
