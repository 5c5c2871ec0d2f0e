/*
 * Turns a collider's circles, boxes, polygons and chains into Box2D fixtures on one body. Points
 * first pass through ToBody, which applies offset, scale, rotation and position, so later checks
 * work on body-frame coordinates. Shapes that cannot be built are logged or reported through the
 * return value instead of reaching Box2D. The rest go through Make, which adds the collider's
 * material and records the new fixture in fixtures_.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/PathGeometry.h"

namespace engine::physics_detail {

// Keeps pointers to the body and collider, so both must outlive the builder. The sine and cosine
// are taken once because every point needs them.
ShapeBuilder::ShapeBuilder(b2Body& body, const Collider& collider, glm::vec2 position, float angle,
                           glm::vec2 scale)
    : body_(&body),
      collider_(&collider),
      position_(position),
      cos_(std::cos(angle)),
      sin_(std::sin(angle)),
      scale_(scale) {}

// The offset is added before scaling, so it grows with the object. With local (1, 0), offset (1,
// 0), scale (2, 1), a 90 degree angle and position (0, 5), p is (4, 0), turns to (0, 4) and lands
// at (0, 9).
glm::vec2 ShapeBuilder::ToBody(glm::vec2 local) const {
    const glm::vec2 p = (local + collider_->offset()) * scale_;
    return position_ + glm::vec2(cos_ * p.x - sin_ * p.y, sin_ * p.x + cos_ * p.y);
}

void ShapeBuilder::Make(const b2Shape& shape) {
    const PhysicsMaterial material = collider_->effectiveMaterial();
    b2FixtureDef fd;
    fd.shape = &shape;
    // A zero or negative density is raised to 0.0001, so a solid shape with area still adds some
    // mass.
    fd.density = std::max(collider_->density(), 1e-4f);
    fd.friction = material.friction;
    fd.restitution = material.bounciness;
    fd.isSensor = collider_->isTrigger();
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(collider_);
    // CreateFixture clones the shape, which is why callers can pass one from their own stack.
    fixtures_.push_back(body_->CreateFixture(&fd));
}

void ShapeBuilder::AddBox(glm::vec2 center, glm::vec2 size) {
    const glm::vec2 h = size * 0.5f;
    const std::vector<glm::vec2> corners{center + glm::vec2(-h.x, -h.y), center + glm::vec2(h.x, -h.y),
                                         center + glm::vec2(h.x, h.y), center + glm::vec2(-h.x, h.y)};
    if (!AddConvex(corners)) Log::Error("Box collider too small: ", collider_->object().name());
}

// One bad point refuses the whole shape; DropOutside instead keeps the remaining points.
bool ShapeBuilder::InWorld(const std::vector<glm::vec2>& body) const {
    if (std::all_of(body.begin(), body.end(), [](glm::vec2 p) { return engine::InWorld(p); })) return true;
    Log::Error("Collider outside the world or not finite, not built: ", collider_->object().name());
    return false;
}

void ShapeBuilder::DropOutside(std::vector<glm::vec2>& body) const {
    if (std::erase_if(body, [](glm::vec2 p) { return !engine::InWorld(p); }) > 0)
        Log::Error("Collider points outside the world or not finite, left out: ", collider_->object().name());
}

void ShapeBuilder::AddCircle(glm::vec2 center, float radius) {
    // A circle cannot become an ellipse, so the larger axis scale wins and mirroring is ignored:
    // radius 0.5 under scale (2, -3) gives 1.5.
    const float r = radius * std::max(std::fabs(scale_.x), std::fabs(scale_.y));
    if (!InWorld({ToBody(center)})) return;
    // Written as negated comparisons so that a NaN radius is refused too.
    if (!(r > 0.0f) || !(r <= kWorldLimit)) {
        Log::Error("Circle collider has no radius: ", collider_->object().name());
        return;
    }
    b2CircleShape circle;
    circle.m_p = ToB2(ToBody(center));
    circle.m_radius = r;
    Make(circle);
}

bool ShapeBuilder::AddConvex(const std::vector<glm::vec2>& points) {
    std::vector<glm::vec2> body;
    body.reserve(points.size());
    for (glm::vec2 p : points) body.push_back(ToBody(p));
    if (!InWorld(body)) return false;
    // Cleaning comes before the count, so an outline with more than 8 points can still pass once
    // redundant ones are gone.
    body = path::RemoveCollinear(path::Weld(body, true), 1e-6f);
    // Box2D aborts on fewer than 3 distinct points or no area, and keeps only 8.
    if (body.size() < 3 || body.size() > static_cast<std::size_t>(b2_maxPolygonVertices) ||
        std::fabs(path::SignedArea(body)) < 1e-6f) {
        return false;
    }
    std::vector<b2Vec2> v;
    for (glm::vec2 p : body) v.push_back(ToB2(p));
    b2PolygonShape polygon;
    polygon.Set(v.data(), static_cast<int32>(v.size()));
    Make(polygon);
    return true;
}

// Accepts concave outlines by splitting them into convex pieces, each its own fixture. Returns the
// number of pieces, 0 when nothing could be built.
int ShapeBuilder::AddOutline(const std::vector<glm::vec2>& points) {
    std::vector<glm::vec2> body;
    body.reserve(points.size());
    for (glm::vec2 p : points) body.push_back(ToBody(p));
    DropOutside(body);
    int made = 0;
    // Decomposed in the body's frame, where the welding distance means what Box2D means by it.
    for (const auto& piece : path::DecomposeConvex(body)) {
        std::vector<b2Vec2> v;
        for (glm::vec2 p : piece) v.push_back(ToB2(p));
        b2PolygonShape polygon;
        polygon.Set(v.data(), static_cast<int32>(v.size()));
        Make(polygon);
        ++made;
    }
    if (made == 0) Log::Error("Polygon collider has no area: ", collider_->object().name());
    return made;
}

// Returns the number of points left after trimming and welding, not a fixture count; 0 means no
// chain was made.
int ShapeBuilder::AddChain(const std::vector<glm::vec2>& points, bool loop) {
    std::vector<glm::vec2> body;
    body.reserve(points.size());
    for (glm::vec2 p : points) body.push_back(ToBody(p));
    DropOutside(body);
    body = path::Weld(body, loop);
    const std::size_t needed = loop ? 3 : 2;
    if (body.size() < needed || (loop && std::fabs(path::SignedArea(body)) < 1e-6f)) {
        Log::Error("Chain collider has too few points: ", collider_->object().name());
        return 0;
    }
    // Box2D's chain edges are solid on their right: a loop must run counter-clockwise, and a mirrored open
    // chain is turned round so that the side that was solid stays solid.
    if (loop ? path::SignedArea(body) < 0.0f : scale_.x * scale_.y < 0.0f)
        std::reverse(body.begin(), body.end());
    std::vector<b2Vec2> v;
    for (glm::vec2 p : body) v.push_back(ToB2(p));
    b2ChainShape chain;
    if (loop) {
        chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
    } else {
        // The neighbour points continue the end segments in a straight line: a chain from (0, 0)
        // to (1, 0) gets (-1, 0) and (2, 0). Reading v[1] relies on the two-point minimum checked
        // above.
        const b2Vec2 prev = v.front() + (v.front() - v[1]);
        const b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
        chain.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
    }
    Make(chain);
    return static_cast<int>(body.size());
}

}  // namespace engine::physics_detail
