/*
 * Builds a collider as one circle centred on the local origin; a new radius rebuilds it.
 */
#include "engine/physics/CircleCollider.h"

#include "PhysicsInternal.h"

namespace engine {

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CircleCollider::BuildShapes(physics_detail::ShapeBuilder& builder) const {
    builder.AddCircle({0.0f, 0.0f}, radius_);
}

}  // namespace engine
