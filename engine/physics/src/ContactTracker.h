// Touching collider pairs, built from Box2D's begin/end callbacks, turned into enter/stay/exit notifications.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace engine {

/// Box2D reports one contact per fixture child (a wheel on a chain may touch two edges at once): pairs count
/// their touching contacts, so that enter comes with the first and exit with the last. Callbacks only record;
/// Deliver hands the notifications out after the step, from a snapshot, so handlers may change the world.
class ContactTracker {
public:
    void Begin(b2Contact& contact);
    void End(b2Contact& contact);
    /// After a step: enter, stay and exit for every pair, in the order the pairs first touched.
    void DeliverStep();
    /// Outside a step: exit for the pairs whose last contact has just been destroyed.
    void DeliverEnded();
    void Clear() { pairs_.clear(); }
    /// Touching contacts of every pair (debug draw).
    template <class F>
    void ForEachContact(F&& f) const {
        for (const Pair& p : pairs_) {
            for (b2Contact* c : p.contacts) f(*c);
        }
    }

private:
    enum class Kind { Enter, Stay, Exit };
    struct Side {
        Ref<Collider> collider;
        Ref<Object> object;      // the collider's object
        Ref<Object> bodyObject;  // its rigid body's object, when it has one
        Ref<RigidBody> body;
    };
    struct Pair {
        std::uint64_t id = 0;
        Collider* a = nullptr;  // a has the smaller serial: the order is the same on every run
        Collider* b = nullptr;
        Side sideA, sideB;
        bool trigger = false;
        bool entering = true;  // enter not yet delivered
        bool ended = false;    // last contact gone, exit not yet delivered
        std::vector<b2Contact*> contacts;
        // Enter data, as Box2D had it when the pair began (seen from a).
        std::array<glm::vec2, 2> points{};
        int pointCount = 0;
        glm::vec2 normal{0.0f};
        glm::vec2 relativeVelocity{0.0f};
    };
    struct Event {
        Kind kind;
        std::uint64_t pair;
        bool trigger;
        Side a, b;
        Collision seenFromA;
    };

    Pair* Find(const Collider* a, const Collider* b);
    bool Live(std::uint64_t id) const;
    void Snapshot(Pair& p, Kind kind, std::vector<Event>& out) const;
    void Dispatch(const std::vector<Event>& events);
    static void Send(const Event& e, const Side& self, const Side& other, const Collision& c);

    std::vector<Pair> pairs_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
