// WinPopup: the compact result of a won race: pays the reward, fills the level gift gauge, back to the menu.
#pragma once

#include <cstddef>
#include <vector>

#include "Core/ClaimType.h"
#include "UI/AClosablePopup.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class CanvasGroup;
class RectTransform;
class Text;
class UiParticles;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class ItemUnlockGauge;
class ItemUnlockPopup;
class PushButton;
class TriggerAnimator;
struct UnlockableContentScriptable;

/// Used instead of the win screen when the win-screen variant is off. The gauge fills one step per classic win
/// and hands over an item when it comes full; after a tournament the nation's prize is handed over instead.
/// Times are seconds of game time, positions canvas units.
class WinPopup : public AClosablePopup {
public:
    /// The triple collect pays, and is labelled with, this many times the base amount.
    static constexpr int kTripleFactor = 3;
    /// The button group rises from this far below its place as it fades in.
    static constexpr float kButtonsDrop = -150.0f;
    static constexpr float kButtonsIn = 0.5f;
    static constexpr float kButtonsDelay = 0.5f;
    static constexpr float kButtonsDelayAfterGauge = 0.7f;
    /// Collect particles of the plain and of the triple collect, in each set.
    static constexpr std::size_t kNormalPS = 0;
    static constexpr std::size_t kTriplePS = 2;

    // Authored.
    engine::Ref<TriggerAnimator> m_animator;
    /// The item popup this popup shows over itself (not one of the manager's).
    engine::Ref<ItemUnlockPopup> m_itemUnlockPopup;
    engine::Ref<engine::ui::RectTransform> m_btnContainer;
    engine::Ref<engine::ui::CanvasGroup> m_btnContainerCanvasGr;
    /// The title, on each of its text objects.
    std::vector<engine::Ref<engine::ui::Text>> m_titleTexts;
    engine::Ref<engine::ui::Text> m_text;
    engine::Ref<engine::Object> m_gaugeUnlockParent;
    engine::Ref<ItemUnlockGauge> m_gauge;
    engine::Ref<PushButton> m_normalCollectBtn;
    engine::Ref<PushButton> m_tripleCollectBtn;
    std::vector<engine::Ref<engine::ui::UiParticles>> m_oldCollectPSs;
    std::vector<engine::Ref<engine::ui::UiParticles>> m_newCollectPSs;
    engine::Ref<engine::Object> m_blockClickGO;
    engine::Ref<engine::ui::RectTransform> m_windowRect;

    int m_coins = 100;

    bool CanClick() const;
    /// The show animation's cue.
    void AnimateGaugeAE();

    /// The popup under `canvas`, inactive, with its own item popup inside.
    static WinPopup& Build(engine::Object& canvas);

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;
    void OnClose() override;

private:
    void BlockClicks(bool block);
    void OnGaugeEnd(bool completed);
    void ShowButtons(float delay);
    void ShowItem(ClaimType type, const UnlockableContentScriptable& item);
    engine::ui::UiParticles* CollectParticles(std::size_t index) const;
    void Collect(PushButton& button, int amount, std::size_t particles);
    engine::Routine Collecting(engine::Ref<PushButton> button, int amount, std::size_t particles);

    engine::Tween m_btnMove;
    engine::Tween m_btnFade;
    engine::RoutineHandle m_normalCollectDelay{};
    bool m_tournament = false;
    bool m_gaugeShown = false;
};

}  // namespace Tarvo
