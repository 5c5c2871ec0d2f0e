// PopAnimation: the popups' "Show" and "Close" animations: the window pops in from small, and shrinks and fades away.
#pragma once

#include <functional>

namespace engine {
class Object;
}

namespace Tarvo {

class TriggerAnimator;

/// Seconds of game time; scales are factors of the window's size.
struct PopAnimation {
    float showDuration = 0.35f;
    float closeDuration = 0.25f;
    /// The window's scale where "Show" starts and "Close" ends.
    float smallScale = 0.6f;

    /// Defines "Show" and "Close" on `animator` for `window` (which needs a CanvasGroup for the fade); the end of
    /// "Close" calls `onCloseAE`.
    void Define(TriggerAnimator& animator, engine::Object& window, std::function<void()> onCloseAE) const;
};

}  // namespace Tarvo
