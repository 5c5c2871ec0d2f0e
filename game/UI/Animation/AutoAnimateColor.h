// AutoAnimateColor: blends an image's colour between two colours along a curve of time.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Curve.h"

namespace Tarvo {

/// Every frame the colour of the graphic on its object is colors[0] blended toward colors[1] by
/// curve(time × speed), clamped to 0..1. Time is game time in seconds.
class AutoAnimateColor : public engine::Component {
public:
    std::array<glm::vec4, 2> colors{glm::vec4(1.0f), glm::vec4(1.0f)};
    engine::Curve curve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float speed = 1.0f;

protected:
    void Update() override;
};

/// The same on a raw (untinted texture) image; the engine draws both kinds with one image widget.
class AutoAnimateRawImgColor : public AutoAnimateColor {};

}  // namespace Tarvo
