/*
 * Runs one anchored-position move at a time, restarted on enabling or on request, and delays
 * actions with coroutines.
 */
#include "UI/Animation/SlideAnimator.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

void SlideAnimator::OnEnable() {
    if (animateWhenShown) Animate();
}

void SlideAnimator::Animate() {
    auto* rect = object().GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) return;
    // Two live moves would both write the anchored position.
    m_move.Kill();
    rect->anchoredPosition = startPos;
    m_move = engine::ui::UiTweens::AnchorPos(*rect, endPos, timeDuration);
}

void SlideAnimator::Delay(float seconds, std::function<void()> action) {
    // Passed as parameters, the values live in the coroutine's frame; captures would die with the
    // temporary lambda before the wait ends.
    StartRoutine([](float wait, std::function<void()> then) -> engine::Routine {
        co_await engine::Wait{wait};
        if (then) then();
    }(seconds, std::move(action)));
}

}  // namespace Tarvo
