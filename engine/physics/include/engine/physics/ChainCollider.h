// A chain of edges: a closed loop (the ground outline) or an open line, smooth for wheels rolling across
// joints.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// Points are local (before offset and scale). Points closer than 0.005 m are welded and non-finite ones
/// dropped; a loop needs 3 points and an open chain 2 after that, or no shape is made (logged). A loop is
/// solid from outside only and hollow inside: a clockwise loop is reversed so that its outside is the solid
/// side. An open chain is solid on the right of its direction of travel: give a ground line right to left.
/// Ray casts hit chains from both sides, with the normal facing the ray; a ray starting inside a loop does
/// not report it. Chains are for static ground (no mass of their own).
class ChainCollider : public Collider {
public:
    ChainCollider() = default;
    ChainCollider(std::vector<glm::vec2> points, bool loop) : points_(std::move(points)), loop_(loop) {}
    const std::vector<glm::vec2>& points() const { return points_; }
    bool loop() const { return loop_; }
    void SetPoints(std::vector<glm::vec2> points, bool loop);
    /// Points handed to the physics engine by the last build (welded, counter-clockwise for a loop).
    int builtPointCount() const { return built_; }
    void BuildShapes(physics_detail::ShapeBuilder& builder) const override;

private:
    std::vector<glm::vec2> points_;
    bool loop_ = true;
    mutable int built_ = 0;
};

}  // namespace engine
