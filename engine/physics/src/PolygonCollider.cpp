/*
 * Keeps an outline of points and builds its shapes from it, again whenever the points are
 * replaced; an empty outline builds none.
 */
#include "engine/physics/PolygonCollider.h"

#include "PhysicsInternal.h"

namespace engine {

void PolygonCollider::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void PolygonCollider::BuildShapes(physics_detail::ShapeBuilder& builder) const {
    pieces_ = points_.empty() ? 0 : builder.AddOutline(points_);
}

}  // namespace engine
