/*
 * Builds an unlock announcement's window and runs its open and close cycle. BuildWindow wires the
 * widgets and animations, Awake attaches the OK handler, and OnShow restarts the burst and
 * triggers "Show". OK raises the click catcher and triggers "Close", whose last step is OnCloseAE.
 * The catcher's active flag doubles as the closing state that CanClick reads.
 */
#include "UI/AUnlockPopup.h"

#include "UI/Animation/PopAnimation.h"
#include "UI/Animation/TriggerAnimator.h"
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

void AUnlockPopup::Awake() {
    AClosablePopup::Awake();
    if (PushButton* ok = m_okBtn.get()) {
        Listen(ok->onClick, [this] {
            // A second press while "Close" plays stops here, so the animation is not restarted.
            if (!CanClick()) return;
            SetActive(m_blockClickGO, true);
            if (TriggerAnimator* animator = m_animator.get()) {
                animator->SetTrigger("Close");
            } else {
                // Without an animator there is no animation end to wait for.
                OnCloseAE();
            }
        });
    }
}

void AUnlockPopup::OnShow() {
    if (engine::ui::UiParticles* ps = m_openPS.get()) {
        ps->Stop(true);
        ps->Play();
    }
    // The last close left the catcher active; unless it is reset, CanClick would go on refusing
    // OK.
    SetActive(m_blockClickGO, false);
    if (TriggerAnimator* animator = m_animator.get()) animator->SetTrigger("Show");
}

bool AUnlockPopup::CanClick() const { return !ActiveSelf(m_blockClickGO); }

void AUnlockPopup::OnCloseAE() {
    if (onClosePopupAction) onClosePopupAction();
}

Object& AUnlockPopup::BuildWindow(Object& root, const std::string& title, std::string_view badgeSprite,
                                  const std::string& text, const std::string& okName) {
    constexpr glm::vec2 kWindow{1000.0f, 780.0f};
    Object& window = UiBuilder::PopupFrame(root, title, kWindow);
    // Must be added before PopAnimation::Define looks it up, or the window would not fade.
    window.AddComponent<engine::ui::CanvasGroup>();
    // Badge, two lines of text and OK stacked between the title and the bottom edge, none overlapping.
    const glm::vec2 badgeAt{0.0f, 100.0f};
    engine::ui::Image& badge =
        UiBuilder::Icon(window, "Badge", {0.5f, 0.5f}, badgeAt, glm::vec2(220.0f), Palette::kSecondary);
    // Half of the 220 side, which makes the square a disc.
    badge.cornerRadius = 110.0f;
    UiBuilder::Icon(badge.object(), "Picture", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(190.0f), badgeSprite,
                    Palette::kSuccess);
    m_openPS = UiBuilder::Widget(window, "OpenSparkles", {0.5f, 0.5f}, badgeAt, glm::vec2(10.0f))
                   .AddComponent<engine::ui::UiParticles>(RewardBursts::Sparkles(Palette::kCoin));
    // The badge's lower edge is at 100 - 110 = -10, just where this box, 130 high around -75,
    // begins.
    UiBuilder::Label(window, "Text", text, UiLook::TextStyle::Body, {0.5f, 0.5f}, {0.0f, -75.0f},
                     {kWindow.x - 160.0f, 130.0f});
    m_okBtn = UiBuilder::Button(window, okName, "OK", UiLook::ButtonRole::Main, {0.5f, 0.0f},
                                {0.0f, UiLook::kSpacing * 2.0f});
    auto& animator = root.AddComponent<TriggerAnimator>();
    // The animator sits on the root but scales the window, so the click catcher keeps its full
    // size.
    PopAnimation{}.Define(animator, window, [this] { OnCloseAE(); });
    m_animator = animator;
    m_blockClickGO = UiBuilder::Backdrop(root, "BlockClick", glm::vec4(0.0f)).object();
    m_blockClickGO->SetActive(false);
    return window;
}

}  // namespace Tarvo
