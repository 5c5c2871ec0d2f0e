// A circle collider.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A circle of `radius` (m) centred on the offset; the object's scale multiplies the radius by max(|sx|,
/// |sy|).
class CircleCollider : public Collider {
public:
    explicit CircleCollider(float radius = 0.5f) : radius_(radius) {}
    float radius() const { return radius_; }
    void SetRadius(float radius);
    void BuildShapes(physics_detail::ShapeBuilder& builder) const override;

private:
    float radius_;
};

}  // namespace engine
