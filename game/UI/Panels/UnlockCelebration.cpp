#include "UI/Panels/UnlockCelebration.h"

#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo {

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
        punch = engine::Tweens::PunchScale(button->m_animationTransform->transform(), glm::vec3(0.2f), 0.5f, 3, 0.3f);
    }
    co_await engine::Wait{kGlowAfter};
    SetActive(glow, false);
    co_await engine::NextFrame{};
    setCanClick.Raise(true);
}

}  // namespace Tarvo
