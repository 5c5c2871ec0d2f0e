// A rectangle collider.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size` (m, before the object's scale) centred on the offset. Collisions rest on a 0.01 m skin
/// around it; ray casts see the box itself.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(glm::vec2 size = {1.0f, 1.0f}) : size_(size) {}
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 size);
    void BuildShapes(physics_detail::ShapeBuilder& builder) const override;

private:
    glm::vec2 size_;
};

}  // namespace engine
