/*
 * A coroutine that runs a timed reward effect around one button and tells the caller, through an
 * event, when clicks may come again.
 */
#include "UI/Panels/UnlockCelebration.h"

#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo {

namespace {

// Each wait counts from the cue before it: 0.7, then 0.7 + 0.3 = 1.0, then 1.0 + 0.5 = 1.5 s.
constexpr float kSparksAt = 0.7f;
constexpr float kPunchAfter = 0.3f;
constexpr float kGlowAfter = 0.5f;
constexpr float kPunch = 0.2f;
constexpr float kPunchDuration = 0.5f;
constexpr int kPunchVibrato = 3;
constexpr float kPunchElasticity = 0.3f;

}  // namespace

// setCanClick and punch are references used after the waits, so the caller must keep both alive
// until the routine ends.
engine::Routine UnlockCelebration::Play(engine::Event<bool>& setCanClick, engine::Ref<engine::Object> glow,
                                        engine::Ref<engine::ui::UiParticles> sparks, engine::Ref<PushButton> button,
                                        engine::Tween& punch, std::function<void()> equip) {
    setCanClick.Raise(false);
    SetActive(glow, true);
    co_await engine::Wait{kSparksAt};
    if (sparks) sparks->Play();
    if (equip) equip();
    co_await engine::Wait{kPunchAfter};
    if (button && button->m_animationTransform) {
        punch = engine::Tweens::PunchScale(button->m_animationTransform->transform(), glm::vec3(kPunch),
                                           kPunchDuration, kPunchVibrato, kPunchElasticity);
    }
    co_await engine::Wait{kGlowAfter};
    SetActive(glow, false);
    co_await engine::NextFrame{};
    setCanClick.Raise(true);
}

}  // namespace Tarvo
