/*
 * Builds a collider as one box centred on the local origin; a new size rebuilds it.
 */
#include "engine/physics/BoxCollider.h"

#include "PhysicsInternal.h"

namespace engine {

void BoxCollider::SetSize(glm::vec2 size) {
    size_ = size;
    Rebuild();
}

void BoxCollider::BuildShapes(physics_detail::ShapeBuilder& builder) const {
    builder.AddBox({0.0f, 0.0f}, size_);
}

}  // namespace engine
