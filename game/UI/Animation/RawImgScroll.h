// RawImgScroll: scrolls an image's texture endlessly (a moving pattern).
#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

/// Every frame the texture rectangle's origin is (unscaled time × scroolSpeedX, unscaled time × scroolSpeedY),
/// in texture widths per second; its size stays. The texture must repeat.
class RawImgScroll : public engine::Component {
public:
    float scroolSpeedX = 2.0f;
    float scroolSpeedY = 2.0f;

protected:
    void Update() override;
};

}  // namespace Tarvo
