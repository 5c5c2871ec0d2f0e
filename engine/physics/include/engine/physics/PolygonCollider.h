// A solid polygon collider from a closed outline, split into convex pieces.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// The interior of a closed outline (local points, either winding, the last point joined to the first) is
/// solid. The outline is welded, then split into convex pieces of at most 8 vertices (ear clipping and
/// merging), one physics shape per piece. Invalid outlines (fewer than 3 distinct points, no area) give no
/// shape and a log line.
class PolygonCollider : public Collider {
public:
    PolygonCollider() = default;
    explicit PolygonCollider(std::vector<glm::vec2> points) : points_(std::move(points)) {}
    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);
    /// Number of convex pieces the last build made.
    int pieceCount() const { return pieces_; }
    void BuildShapes(physics_detail::ShapeBuilder& builder) const override;

private:
    std::vector<glm::vec2> points_;
    mutable int pieces_ = 0;
};

}  // namespace engine
