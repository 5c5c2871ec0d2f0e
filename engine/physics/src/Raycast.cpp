// PhysicsWorld's ray casts: one ray through Box2D's broad phase, or a batch of rays against the colliders one
// box query found. Both walk the broad phase themselves, so the layer mask is tested before any shape.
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

constexpr std::size_t kMaxRaysKept = 256;
constexpr float kMaxRayDistance = 1e5f;  // m: keeps Box2D's ray box finite
constexpr float kInsideReach = 1e-4f;    // m: half the box the "starts inside" query looks in

bool InMask(const Collider& c, std::uint32_t mask) {
    return (mask & (1u << c.object().layer())) != 0;
}

using Ray = PhysicsWorld::Impl::Ray;
using RayLeaf = PhysicsWorld::Impl::RayLeaf;

/// Nothing for a ray that can hit nothing (a zero or non-finite direction, a negative distance) or that
/// starts outside the world (logged).
std::optional<Ray> Prepare(const RaySegment& segment) {
    const float length = glm::length(segment.direction);
    if (!(length > 0.0f) || !std::isfinite(length) || !(segment.distance >= 0.0f)) return std::nullopt;
    if (!InWorld(segment.origin)) {
        Log::Error("Ray cast from outside the world or not finite, refused");
        return std::nullopt;
    }
    Ray ray;
    ray.origin = segment.origin;
    ray.dir = segment.direction / length;
    ray.distance = std::min(segment.distance, kMaxRayDistance);
    ray.input.p1 = ToB2(ray.origin);
    ray.input.p2 = ToB2(ray.origin + ray.dir * ray.distance);
    ray.input.maxFraction = 1.0f;
    return ray;
}

b2AABB BoxAround(b2Vec2 p) {
    b2AABB box;
    box.lowerBound = p - b2Vec2(kInsideReach, kInsideReach);
    box.upperBound = p + b2Vec2(kInsideReach, kInsideReach);
    return box;
}

/// The box b2DynamicTree::RayCast prunes with, the ray clipped at `maxFraction`.
b2AABB SegmentBox(b2Vec2 p1, b2Vec2 p2, float maxFraction) {
    const b2Vec2 t = p1 + maxFraction * (p2 - p1);
    b2AABB box;
    box.lowerBound = b2Min(p1, t);
    box.upperBound = b2Max(p1, t);
    return box;
}

/// Box2D reports nothing for a ray that starts inside a solid shape: such a shape is the hit. Chains are
/// hollow.
bool StartsInside(b2Fixture* f, std::uint32_t mask, b2Vec2 point) {
    const b2Shape::Type type = f->GetType();
    if (type == b2Shape::e_chain || type == b2Shape::e_edge) return false;
    const Collider* c = ColliderOf(f);
    return c != nullptr && InMask(*c, mask) && f->TestPoint(point);
}

/// The closest hit of one ray, fed the broad phase's leaves in its order. Report returns what the tree takes
/// from its callback: the fraction to clip the ray to (later reports can only be closer).
struct Closest {
    std::uint32_t mask = 0;
    b2Fixture* fixture = nullptr;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
    float fraction = 1.0f;

    float Report(const b2RayCastInput& input, b2Fixture* f, int32 child) {
        const Collider* c = ColliderOf(f);
        if (c == nullptr || !InMask(*c, mask)) return input.maxFraction;
        b2RayCastOutput output;
        if (!f->RayCast(&output, input, child)) return input.maxFraction;
        fixture = f;
        fraction = output.fraction;
        normal = output.normal;
        point = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
        return output.fraction;
    }
};

/// b2DynamicTree::RayCast over leaves listed in the tree's order: each leaf gets the tree's box and
/// separating axis tests and the same clipping, so the hit is the tree's. The tree tests the inner nodes too,
/// but their boxes hold their leaves' boxes: they only prune leaves the same tests would skip.
void CastThrough(const std::vector<RayLeaf>& leaves, const b2RayCastInput& input, Closest& closest) {
    const b2Vec2 p1 = input.p1;
    const b2Vec2 p2 = input.p2;
    b2Vec2 r = p2 - p1;
    r.Normalize();
    const b2Vec2 v = b2Cross(1.0f, r);
    const b2Vec2 absV = b2Abs(v);
    float maxFraction = input.maxFraction;
    b2AABB segment = SegmentBox(p1, p2, maxFraction);
    for (const RayLeaf& leaf : leaves) {
        if (!b2TestOverlap(leaf.box, segment)) continue;
        const b2Vec2 c = leaf.box.GetCenter();
        const b2Vec2 h = leaf.box.GetExtents();
        const float separation = b2Abs(b2Dot(v, p1 - c)) - b2Dot(absV, h);
        if (separation > 0.0f) continue;
        b2RayCastInput sub;
        sub.p1 = p1;
        sub.p2 = p2;
        sub.maxFraction = maxFraction;
        const float value = closest.Report(sub, leaf.fixture, leaf.child);
        if (value == 0.0f) return;
        if (value > 0.0f) {
            maxFraction = value;
            segment = SegmentBox(p1, p2, maxFraction);
        }
    }
}

RaycastHit HitOf(b2Fixture* f) {
    RaycastHit hit;
    hit.collider = ColliderOf(f);
    hit.rigidBody = hit.collider->attachedRigidBody();
    hit.object = &hit.collider->object();
    return hit;
}

/// The hit of a ray from what the tests found, kept for the debug draw.
std::optional<RaycastHit> Finish(const Ray& ray, b2Fixture* inside, const Closest& closest,
                                 std::vector<DebugDrawList::Ray>& kept) {
    std::optional<RaycastHit> result;
    if (inside != nullptr) {
        RaycastHit hit = HitOf(inside);
        hit.point = ray.origin;
        hit.normal = -ray.dir;
        result = hit;
    } else if (closest.fixture != nullptr) {
        RaycastHit hit = HitOf(closest.fixture);
        hit.point = ToGlm(closest.point);
        hit.normal = ToGlm(closest.normal);
        hit.fraction = closest.fraction;
        hit.distance = closest.fraction * ray.distance;
        result = hit;
    }
    if (kept.size() < kMaxRaysKept) {
        kept.push_back({ray.origin, result ? result->point : ray.origin + ray.dir * ray.distance,
                        result.has_value(),
                        result ? glm::vec4(1.0f, 0.55f, 0.1f, 1.0f) : glm::vec4(0.6f, 0.6f, 0.6f, 1.0f)});
    }
    return result;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                                std::uint32_t layerMask) {
    Impl& w = *impl_;
    const std::optional<Ray> ray = Prepare({origin, direction, distance});
    if (!ray) return std::nullopt;
    const b2BroadPhase& broadPhase = w.world.GetContactManager().m_broadPhase;

    struct Inside final : b2QueryCallback {
        b2Vec2 point;
        std::uint32_t mask;
        b2Fixture* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (!StartsInside(f, mask, point)) return true;
            found = f;
            return false;
        }
    } inside;
    inside.point = ray->input.p1;
    inside.mask = layerMask;
    w.world.QueryAABB(&inside, BoxAround(inside.point));

    Closest closest;
    closest.mask = layerMask;
    if (inside.found == nullptr && ray->distance > 0.0f) {
        // b2World's ray cast would run every shape test before our mask: walk its tree with our own callback.
        struct Walk {
            const b2BroadPhase* broadPhase;
            Closest* closest;
            float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
                const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
                return closest->Report(input, proxy->fixture, proxy->childIndex);
            }
        } walk{&broadPhase, &closest};
        broadPhase.RayCast(&walk, ray->input);
    }
    return Finish(*ray, inside.found, closest, w.rays);
}

void PhysicsWorld::RaycastBatch(std::span<const RaySegment> rays, std::span<std::optional<RaycastHit>> hits,
                                std::uint32_t layerMask) {
    Impl& w = *impl_;
    const std::size_t count = std::min(rays.size(), hits.size());
    // One box holds every ray's "starts inside" box and its whole segment box, so the query finds every leaf
    // a ray's own walk of the tree would reach, in the tree's order.
    w.batchRays.clear();
    std::optional<b2AABB> all;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<Ray>& ray = w.batchRays.emplace_back(Prepare(rays[i]));
        if (!ray) continue;
        b2AABB box = BoxAround(ray->input.p1);
        if (ray->distance > 0.0f) box.Combine(SegmentBox(ray->input.p1, ray->input.p2, 1.0f));
        if (all) {
            all->Combine(box);
        } else {
            all = box;
        }
    }

    struct Collect {
        const b2BroadPhase* broadPhase;
        std::uint32_t mask;
        std::vector<RayLeaf>* leaves;
        bool QueryCallback(int32 proxyId) {
            const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            const Collider* c = ColliderOf(proxy->fixture);
            if (c != nullptr && InMask(*c, mask))
                leaves->push_back({proxy->fixture, proxy->childIndex, broadPhase->GetFatAABB(proxyId)});
            return true;
        }
    };
    const b2BroadPhase& broadPhase = w.world.GetContactManager().m_broadPhase;
    w.batchLeaves.clear();
    Collect collect{&broadPhase, layerMask, &w.batchLeaves};
    if (all) broadPhase.Query(&collect, *all);

    for (std::size_t i = 0; i < count; ++i) {
        hits[i].reset();
        const std::optional<Ray>& ray = w.batchRays[i];
        if (!ray) continue;
        b2Fixture* inside = nullptr;
        const b2AABB near = BoxAround(ray->input.p1);
        for (const RayLeaf& leaf : w.batchLeaves) {
            if (b2TestOverlap(leaf.box, near) && StartsInside(leaf.fixture, layerMask, ray->input.p1)) {
                inside = leaf.fixture;
                break;
            }
        }
        Closest closest;
        closest.mask = layerMask;
        if (inside == nullptr && ray->distance > 0.0f) CastThrough(w.batchLeaves, ray->input, closest);
        hits[i] = Finish(*ray, inside, closest, w.rays);
    }
}

}  // namespace engine
