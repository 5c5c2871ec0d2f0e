// Rotate: turns its object a fixed angle every frame about its own axes.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Tarvo {

/// rotateAngle: degrees per frame about the local x, y and z axes.
class Rotate : public engine::Component {
public:
    glm::vec3 rotateAngle{0.0f};

protected:
    void Update() override;
};

/// Turns its widget about z by rotationSpeed degrees every frame.
class RotateMovement : public engine::Component {
public:
    float rotationSpeed = 0.1f;

protected:
    void Update() override;
};

}  // namespace Tarvo
