// AutoMoveAndDestroy: scenery that drifts towards −x and goes once it is well behind the start.
#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

class AutoMoveAndDestroy : public engine::Component {
public:
    /// m/s towards −x.
    float m_speedMove = 0.0f;
    /// m: world x below which the object is destroyed.
    static constexpr float kLimitX = -20.0f;

    void Init(float speedMove) { m_speedMove = speedMove; }

protected:
    void Update() override;
};

}  // namespace Tarvo
