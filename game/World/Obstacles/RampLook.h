// RampLook: the visible slab of a ramp, built from its polygon collider's outline once the pattern set it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Tarvo {

/// The outline (convex, local metres) is extruded along z over `depth`, with a darker front face; the mesh
/// goes to the object's MeshRenderer. Built in Start, after the pattern has replaced the collider's points.
class RampLook : public engine::Component {
public:
    /// m along z, centred on the road.
    float depth = 2.6f;
    glm::vec4 top{0.62f, 0.60f, 0.56f, 1.0f};
    glm::vec4 front{0.46f, 0.44f, 0.41f, 1.0f};

protected:
    void Start() override;
};

}  // namespace Tarvo
