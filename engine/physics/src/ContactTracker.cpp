/*
 * Turns Box2D's contact callbacks into enter, stay and exit messages per collider pair. Begin and
 * End only update pairs_; DeliverStep, for a whole step, and DeliverEnded, for ended pairs alone,
 * copy what happened into a local event list, erase the ended pairs and dispatch. The split is
 * needed because handlers may disable colliders, which can change pairs_ and start a nested
 * delivery.
 */
#include "ContactTracker.h"

#include <algorithm>

#include "PhysicsInternal.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

glm::vec2 LinearVelocity(const Ref<RigidBody>& body) {
    const RigidBody* rb = body.get();
    return rb != nullptr && rb->state()->body != nullptr ? ToGlm(rb->state()->body->GetLinearVelocity())
                                                         : glm::vec2(0);
}

bool Awake(const Ref<RigidBody>& body) {
    const RigidBody* rb = body.get();
    return rb != nullptr && rb->state()->body != nullptr && rb->state()->body->IsAwake();
}

}  // namespace

// Matches in one order only, so the collider with the lower serial has to be passed first, as
// Begin does. Ended pairs not yet delivered are found too.
ContactTracker::Pair* ContactTracker::Find(const Collider* a, const Collider* b) {
    for (Pair& p : pairs_) {
        if (p.a == a && p.b == b) return &p;
    }
    return nullptr;
}

// Asks by id, because the same two colliders may have parted and begun a new pair since the event
// was made.
bool ContactTracker::Live(std::uint64_t id) const {
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.id == id && !p.ended; });
}

void ContactTracker::Begin(b2Contact& contact) {
    Collider* ca = ColliderOf(contact.GetFixtureA());
    Collider* cb = ColliderOf(contact.GetFixtureB());
    if (ca == nullptr || cb == nullptr) return;
    // Box2D may report two fixtures in either order; sorting by serial gives one key per pair.
    // Serials 7 and 3 become a = 3, b = 7, with swapped set so the normal is turned to match.
    const bool swapped = cb->serial() < ca->serial();
    if (swapped) std::swap(ca, cb);
    if (Pair* p = Find(ca, cb)) {
        // Another child of the same collider pair (the next chain edge), or a pair that ended and began again
        // within one step: it goes on touching.
        p->contacts.push_back(&contact);
        p->ended = false;
        return;
    }
    Pair p;
    p.id = nextId_++;
    p.a = ca;
    p.b = cb;
    const auto side = [](Collider& c) {
        RigidBody* rb = c.attachedRigidBody();
        return Side{Ref<Collider>(c), Ref<Object>(c.object()), rb ? Ref<Object>(rb->object()) : Ref<Object>(),
                    Ref<RigidBody>(rb)};
    };
    p.sideA = side(*ca);
    p.sideB = side(*cb);
    p.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    p.contacts.push_back(&contact);
    if (!p.trigger) {
        // The manifold is copied now, since by delivery the contact may have changed or been
        // destroyed. Box2D computes none for sensors, so trigger pairs skip this.
        b2WorldManifold wm;
        contact.GetWorldManifold(&wm);
        p.pointCount = contact.GetManifold()->pointCount;
        for (int i = 0; i < p.pointCount; ++i) p.points[static_cast<std::size_t>(i)] = ToGlm(wm.points[i]);
        // Box2D's normal runs from fixture A to fixture B.
        p.normal = ToGlm(wm.normal) * (swapped ? -1.0f : 1.0f);
    }
    // Read as the contact begins, because the solver may have changed the velocities by delivery.
    // B falling at (0, -5) onto a resting A gives (0, -5).
    p.relativeVelocity = LinearVelocity(p.sideB.body) - LinearVelocity(p.sideA.body);
    pairs_.push_back(std::move(p));
}

// A pair ends with its last contact: a circle on two chain edges has two, and losing one leaves
// the pair touching. The pointer has to go because Box2D frees the contact afterwards and Snapshot
// reads contacts.front(). The pair itself stays until its exit is delivered.
void ContactTracker::End(b2Contact& contact) {
    for (Pair& p : pairs_) {
        auto it = std::find(p.contacts.begin(), p.contacts.end(), &contact);
        if (it == p.contacts.end()) continue;
        p.contacts.erase(it);
        if (p.contacts.empty()) p.ended = true;
        return;
    }
}

// Describes the pair as side A sees it; Dispatch derives B's view. An enter uses the values stored
// by Begin, a solid stay reads its first contact as it is now, and an exit has no points or
// normal.
void ContactTracker::Snapshot(Pair& p, Kind kind, std::vector<Event>& out) const {
    Event e{kind, p.id, p.trigger, p.sideA, p.sideB, {}};
    Collision& c = e.seenFromA;
    c.collider = p.b;
    c.otherCollider = p.a;
    c.rigidBody = p.sideB.body.get();
    c.object = p.sideB.bodyObject ? p.sideB.bodyObject.get() : p.sideB.object.get();
    if (kind == Kind::Enter) {
        c.points = p.points;
        c.pointCount = p.pointCount;
        c.normal = p.normal;
        c.relativeVelocity = p.relativeVelocity;
    } else {
        c.relativeVelocity = LinearVelocity(p.sideB.body) - LinearVelocity(p.sideA.body);
        if (kind == Kind::Stay && !p.trigger && !p.contacts.empty()) {
            b2Contact& contact = *p.contacts.front();
            b2WorldManifold wm;
            contact.GetWorldManifold(&wm);
            c.pointCount = contact.GetManifold()->pointCount;
            for (int i = 0; i < c.pointCount; ++i)
                c.points[static_cast<std::size_t>(i)] = ToGlm(wm.points[i]);
            c.normal = ToGlm(wm.normal) * (ColliderOf(contact.GetFixtureA()) == p.a ? 1.0f : -1.0f);
        }
    }
    out.push_back(std::move(e));
}

// A pair begun in step 1 gives enter, still touching in step 2 gives stay, and ended in step 3
// gives exit without a stay. Begun and ended within one step, it gives enter and then exit.
void ContactTracker::DeliverStep() {
    std::vector<Event> events;
    for (Pair& p : pairs_) {
        if (p.entering) {
            Snapshot(p, Kind::Enter, events);
            p.entering = false;
        } else if (!p.ended && (p.trigger || Awake(p.sideA.body) || Awake(p.sideB.body))) {
            // Collision stay is not sent while both bodies sleep.
            Snapshot(p, Kind::Stay, events);
        }
        if (p.ended) Snapshot(p, Kind::Exit, events);
    }
    // Erased before dispatching: a handler that disables a collider can reach DeliverEnded, which
    // would send a second exit for pairs still listed as ended.
    std::erase_if(pairs_, [](const Pair& p) { return p.ended; });
    Dispatch(events);
}

void ContactTracker::DeliverEnded() {
    std::vector<Event> events;
    for (Pair& p : pairs_) {
        if (!p.ended) continue;
        // Began at a zero-length step and never delivered: its enter comes first.
        if (p.entering) Snapshot(p, Kind::Enter, events);
        Snapshot(p, Kind::Exit, events);
    }
    if (events.empty()) return;
    std::erase_if(pairs_, [](const Pair& p) { return p.ended; });
    Dispatch(events);
}

void ContactTracker::Dispatch(const std::vector<Event>& events) {
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        // A handler may have ended this pair already (it disabled a collider): its exit has gone out then,
        // and a stay or enter must not follow it. An enter immediately followed by its own exit is kept.
        const bool enterThenExit = e.kind == Kind::Enter && i + 1 < events.size() &&
                                   events[i + 1].kind == Kind::Exit && events[i + 1].pair == e.pair;
        if (e.kind != Kind::Exit && !enterThenExit && !Live(e.pair)) continue;
        // B's view swaps the roles and flips the vectors: a normal of (0, 1) for A is (0, -1) for
        // B.
        Collision fromB = e.seenFromA;
        fromB.collider = e.seenFromA.otherCollider;
        fromB.otherCollider = e.seenFromA.collider;
        fromB.rigidBody = e.a.body.get();
        fromB.object = e.a.bodyObject ? e.a.bodyObject.get() : e.a.object.get();
        fromB.normal = -e.seenFromA.normal;
        fromB.relativeVelocity = -e.seenFromA.relativeVelocity;
        Send(e, e.a, e.b, e.seenFromA);
        Send(e, e.b, e.a, fromB);
    }
}

void ContactTracker::Send(const Event& e, const Side& self, const Side& other, const Collision& c) {
    Collider* otherCollider = other.collider.get();
    if (otherCollider == nullptr || !self.collider) return;
    const auto deliver = [&](Object* target) {
        if (target == nullptr) return;
        const auto& components = target->components();
        // By index: a handler may add components.
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* comp = components[i].get();
            if (!comp->isActiveAndEnabled() || comp->isDestroying()) continue;
            if (e.trigger) {
                switch (e.kind) {
                    case Kind::Enter:
                        comp->OnTriggerEnter(*otherCollider);
                        break;
                    case Kind::Stay:
                        comp->OnTriggerStay(*otherCollider);
                        break;
                    case Kind::Exit:
                        comp->OnTriggerExit(*otherCollider);
                        break;
                }
            } else {
                switch (e.kind) {
                    case Kind::Enter:
                        comp->OnCollisionEnter(c);
                        break;
                    case Kind::Stay:
                        comp->OnCollisionStay(c);
                        break;
                    case Kind::Exit:
                        comp->OnCollisionExit(c);
                        break;
                }
            }
        }
    };
    Object* own = self.object.get();
    deliver(own);
    Object* bodyObject = self.bodyObject.get();
    // Skipped when the body sits on the collider's own object, so its components are not told
    // twice. Without a body the pointer is null and deliver returns.
    if (bodyObject != own) deliver(bodyObject);
}

}  // namespace engine
