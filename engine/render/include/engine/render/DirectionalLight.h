// The sun: one directional light along its object's +z, with a sky and ground ambient for soft shading.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// The scene's first enabled light shades lit materials; without one the renderer uses these defaults from
/// above left, in front of the course.
class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 0.75f;
    /// Ambient from above and from below; surfaces blend between them by how much they face up.
    glm::vec3 ambientSky{0.55f, 0.60f, 0.70f};
    glm::vec3 ambientGround{0.35f, 0.32f, 0.30f};

    /// The world direction the light travels (the object's +z).
    glm::vec3 direction() const;
    static DirectionalLight* Main(const Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
