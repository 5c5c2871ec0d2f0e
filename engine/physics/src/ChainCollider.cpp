/*
 * Passes its points to the builder as an open or looped chain; no points means no shape.
 */
#include "engine/physics/ChainCollider.h"

#include "PhysicsInternal.h"

namespace engine {

void ChainCollider::SetPoints(std::vector<glm::vec2> points, bool loop) {
    points_ = std::move(points);
    loop_ = loop;
    Rebuild();
}

void ChainCollider::BuildShapes(physics_detail::ShapeBuilder& builder) const {
    built_ = points_.empty() ? 0 : builder.AddChain(points_, loop_);
}

}  // namespace engine
