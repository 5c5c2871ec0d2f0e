// ScaleMovement: a widget that breathes: its scale swings around a size along a sine.
#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

/// Every frame the x and y scale are offset + scale × (sin(unscaled time × speed) + 1) / 2 − scale / 2
/// (speed in radians per second).
class ScaleMovement : public engine::Component {
public:
    float offset = 1.0f;
    float speed = 5.0f;
    float scale = 0.1f;

protected:
    void Update() override;
};

}  // namespace Tarvo
