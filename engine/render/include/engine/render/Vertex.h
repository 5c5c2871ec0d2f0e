// The one vertex layout every draw uses: position, normal, texture coordinate and colour.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    /// Facing the race camera (which looks along +z) by default.
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    glm::vec2 uv{0.0f};
    /// Linear 0..1 RGBA, multiplied with the material colour.
    glm::vec4 color{1.0f};
};

}  // namespace engine
