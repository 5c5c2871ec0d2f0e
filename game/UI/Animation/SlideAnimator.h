// SlideAnimator: slides its widget from a start to an end anchored position when shown or asked.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Tarvo {

/// Canvas units and seconds; the move eases out-quad.
class SlideAnimator : public engine::Component {
public:
    glm::vec2 startPos{0.0f};
    glm::vec2 endPos{0.0f};
    float timeDuration = 0.5f;
    bool animateWhenShown = true;

    /// Jumps to startPos and moves to endPos.
    void Animate();
    /// Runs `action` after `seconds` of game time (dropped if the widget hides first).
    void Delay(float seconds, std::function<void()> action);

protected:
    void OnEnable() override;

private:
    engine::Tween m_move;
};

}  // namespace Tarvo
