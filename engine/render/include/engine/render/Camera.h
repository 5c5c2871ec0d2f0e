// The perspective camera the scene is drawn through; it looks along its object's +z (x right, y up).
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RenderTarget;

/// The first enabled camera of the scene without a `targetTexture` draws the screen; each one with a target
/// draws into it, before the screen. Its sky is a vertical gradient from `skyTop` to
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
    /// False: no sky, the picture is cleared to `backgroundColor` (transparent by default: icons).
    bool drawSky = true;
    glm::vec4 backgroundColor{0.0f};
    /// Layers (bit n for layer n) whose objects this camera draws.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    /// Where it draws instead of the screen; the screen's overlay (the UI) is not drawn there.
    std::shared_ptr<RenderTarget> targetTexture;

    bool Sees(int layer) const { return (cullingMask >> layer & 1u) != 0; }

    /// World to view: the camera's rotation and position undone (scale ignored); view space has +z forward.
    glm::mat4 ViewMatrix() const;
    /// View to clip for a viewport of this width / height.
    glm::mat4 ProjectionMatrix(float aspect) const;
    /// A world point to viewport pixels (origin bottom left) and its depth along the view, metres.
    glm::vec3 WorldToScreen(glm::vec3 world, glm::vec2 viewport) const;
    /// Whether any of the ball at `centre` (world, m) of `radius` (m) lies inside the view for a viewport of this
    /// width / height, between the clip planes.
    bool SeesBall(glm::vec3 centre, float radius, float aspect) const;

    /// The scene's first enabled camera without a target, or nullptr.
    static Camera* Main(const Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
