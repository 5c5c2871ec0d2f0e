#include "UI/Popups/UnlockGaragePopup.h"

#include "UI/Animation/PopAnimation.h"
#include "UI/Animation/TriggerAnimator.h"
#include "UI/IconPainter.h"
#include "UI/PushButton.h"
#include "UI/RewardBursts.h"
#include "UI/UiBuilder.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo {

namespace Palette = UiLook::Palette;
using engine::Object;

void UnlockGaragePopup::Awake() {
    AClosablePopup::Awake();
    if (PushButton* ok = m_okBtn.get()) {
        Listen(ok->onClick, [this] {
            if (!CanClick()) return;
            if (Object* block = m_blockClickGO.get()) block->SetActive(true);
            if (TriggerAnimator* animator = m_animator.get()) {
                animator->SetTrigger("Close");
            } else {
                OnCloseAE();
            }
        });
    }
}

void UnlockGaragePopup::OnShow() {
    if (engine::ui::UiParticles* ps = m_openPS.get()) {
        ps->Stop(true);
        ps->Play();
    }
    if (Object* block = m_blockClickGO.get()) block->SetActive(false);
    if (TriggerAnimator* animator = m_animator.get()) animator->SetTrigger("Show");
}

bool UnlockGaragePopup::CanClick() const {
    const Object* block = m_blockClickGO.get();
    return block == nullptr || !block->activeSelf();
}

void UnlockGaragePopup::OnCloseAE() {
    if (onClosePopupAction) onClosePopupAction();
}

UnlockGaragePopup& UnlockGaragePopup::Build(Object& canvas) {
    Object& root = UiBuilder::Stretched(canvas, "UnlockGaragePopup");
    root.SetActive(false);
    auto& popup = root.AddComponent<UnlockGaragePopup>();
    constexpr glm::vec2 kWindow{1000.0f, 720.0f};
    Object& window = UiBuilder::PopupFrame(root, "GARAGE UNLOCKED!", kWindow);
    window.AddComponent<engine::ui::CanvasGroup>();
    // The garage's door opening on a tick: what the button now leads to.
    engine::ui::Image& badge =
        UiBuilder::Icon(window, "Badge", {0.5f, 0.5f}, {0.0f, 70.0f}, glm::vec2(240.0f), Palette::kSecondary);
    badge.cornerRadius = 120.0f;
    UiBuilder::Icon(badge.object(), "Tick", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(170.0f), IconPainter::kTick,
                    Palette::kSuccess);
    popup.m_openPS = UiBuilder::Widget(window, "OpenSparkles", {0.5f, 0.5f}, {0.0f, 70.0f}, glm::vec2(10.0f))
                         .AddComponent<engine::ui::UiParticles>(RewardBursts::Sparkles(Palette::kCoin));
    UiBuilder::Label(window, "Text", "Buy new cars and upgrade them in the garage!", UiLook::TextStyle::Body,
                     {0.5f, 0.5f}, {0.0f, -130.0f}, {kWindow.x - 160.0f, 110.0f});
    popup.m_okBtn = UiBuilder::Button(window, "UnlockGaragePopup_OkBtn", "OK", UiLook::ButtonRole::Main,
                                      {0.5f, 0.0f}, {0.0f, UiLook::kSpacing * 2.0f});
    auto& animator = root.AddComponent<TriggerAnimator>();
    PopAnimation{}.Define(animator, window, [&popup] { popup.OnCloseAE(); });
    popup.m_animator = animator;
    popup.m_blockClickGO = UiBuilder::Backdrop(root, "BlockClick", glm::vec4(0.0f)).object();
    popup.m_blockClickGO->SetActive(false);
    return popup;
}

}  // namespace Tarvo
