// The perspective camera the scene is drawn through; it looks along its object's +z (x right, y up).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// The first enabled camera of the scene is drawn. Its sky is a vertical gradient from `skyTop` to
/// `skyHorizon`; the fog fades distant surfaces to `skyHorizon` between `fogStart` and `fogEnd`.
class Camera : public Component {
public:
    /// Vertical field of view, degrees.
    float fieldOfView = 40.0f;
    /// Clip planes, metres.
    float nearClip = 0.3f;
    float farClip = 500.0f;
    glm::vec4 skyTop{0.33f, 0.62f, 0.95f, 1.0f};
    glm::vec4 skyHorizon{0.80f, 0.92f, 1.0f, 1.0f};
    /// Fog range, metres from the camera; fogEnd <= fogStart turns fog off.
    float fogStart = 40.0f;
    float fogEnd = 160.0f;

    /// World to view: the camera's rotation and position undone (scale ignored); view space has +z forward.
    glm::mat4 ViewMatrix() const;
    /// View to clip for a viewport of this width / height.
    glm::mat4 ProjectionMatrix(float aspect) const;
    /// A world point to viewport pixels (origin bottom left) and its depth along the view, metres.
    glm::vec3 WorldToScreen(glm::vec3 world, glm::vec2 viewport) const;

    /// The scene's first enabled camera, or nullptr.
    static Camera* Main(const Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
