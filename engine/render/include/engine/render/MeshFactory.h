// Low-poly shapes built in code: flat faces (unshared vertices), centred on the origin, sizes in metres.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class MeshFactory {
public:
    /// One sub-mesh, six faces; uv 0..1 on each face.
    static std::shared_ptr<Mesh> Box(glm::vec3 size);
    /// A prism around the z axis (a wheel, a rock, a barrel): sub-mesh 0 is the rim, sub-mesh 1 both caps.
    /// `sides` >= 3; the rim's u runs once around, v across the depth; the caps map x, y to uv.
    static std::shared_ptr<Mesh> Prism(int sides, float radius, float depth);
    /// A quad in the xy plane facing -z (towards the race camera).
    static std::shared_ptr<Mesh> Quad(glm::vec2 size);
};

}  // namespace engine
