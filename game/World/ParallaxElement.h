// ParallaxElement: one layer of a parallax background, sliding against the camera's motion at its own speed.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Tarvo {

/// A layer hangs under its background, which hangs under the main camera. Until the race has begun
/// (`GameManager::canInput`) the layer rides along with the camera; from the first frame in which input is
/// allowed it records its local position and its parent's world position, and from then on
/// local position = (parent's start position − parent's position) × speed + start local position, on all three
/// axes. So a camera displacement Δ moves the layer by Δ × (1 − speed) in the world. The layer keeps that start
/// for the rest of its life (retries from a checkpoint included). Its ParallaxManager steps it.
class ParallaxElement : public engine::Component {
public:
    /// 0 = moves with the camera (infinitely far), 1 = stays fixed in the world.
    float m_speedParallax = 0.0f;

    /// m_speedParallax ×= value.
    void MultiplySpeed(float value) { m_speedParallax *= value; }
    bool parallaxStarted() const { return m_parallaxSetup; }

    /// One frame of the layer: starts parallax once the race has begun, then places the layer.
    void Step();

private:
    glm::vec3 m_parentBasePos{0.0f};
    glm::vec3 m_baseLocalPos{0.0f};
    bool m_parallaxSetup = false;
};

}  // namespace Tarvo
