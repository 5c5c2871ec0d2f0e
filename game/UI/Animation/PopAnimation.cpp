/*
 * Registers two window animations as builders that TriggerAnimator runs at each trigger. They hold
 * a copy of the timings but raw pointers to the window and its canvas group, so both must outlive
 * the builders' use. Without a group only the scale plays.
 */
#include "UI/Animation/PopAnimation.h"

#include "UI/Animation/TriggerAnimator.h"
#include "engine/core/Object.h"
#include "engine/math/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

void PopAnimation::Define(TriggerAnimator& animator, engine::Object& window, std::function<void()> onCloseAE) const {
    engine::Object* target = &window;
    auto* group = window.GetComponent<engine::ui::CanvasGroup>();
    const PopAnimation timing = *this;
    animator.Define("Show", [target, group, timing](engine::Sequence& s) {
        // Set directly, so the window is already small and transparent before the first tween
        // step.
        target->transform().SetLocalScale(glm::vec3(timing.smallScale, timing.smallScale, 1.0f));
        if (group != nullptr) group->alpha = 0.0f;
        s.Append(engine::Tweens::Scale(target->transform(), glm::vec3(1.0f), timing.showDuration)
                     .SetEase(engine::Ease::OutBack));
        if (group != nullptr) {
            // With 0.35 s the fade ends at 0.21 s, while the scale is still past 1 and settling.
            s.Join(engine::ui::UiTweens::Fade(*group, 1.0f, timing.showDuration * 0.6f).SetEase(engine::Ease::OutQuad));
        }
    });
    animator.Define("Close", [target, group, timing, onCloseAE](engine::Sequence& s) {
        s.Append(engine::Tweens::Scale(target->transform(), glm::vec3(timing.smallScale, timing.smallScale, 1.0f),
                                       timing.closeDuration)
                     .SetEase(engine::Ease::InBack));
        if (group != nullptr) {
            s.Join(engine::ui::UiTweens::Fade(*group, 0.0f, timing.closeDuration).SetEase(engine::Ease::InQuad));
        }
        // Appended, not joined, so it runs after both tweens.
        s.AppendCallback(onCloseAE);
    });
}

}  // namespace Tarvo
