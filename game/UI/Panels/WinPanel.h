// WinPanel: the full-screen result of a won race: title, earnings, the item gauge or the nation's prize, and the
// collect buttons that pay the race into the coins.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Core/ClaimType.h"
#include "UI/AUIPanel.h"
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
class PushButton;
class TriggerAnimator;
struct UnlockableContentScriptable;

/// Nothing is paid before the player collects here. Every showing starts with the collect buttons hidden; the
/// "Show" animation fills the gauge (or hands over the nation's prize) and then brings the buttons in. A
/// tournament win shows the podium first. Times are seconds of game time, positions canvas units.
class WinPanel : public AUIPanel {
public:
    /// The big collect pays, and is labelled with, this many times the base amount.
    static constexpr int kBigCollectFactor = 5;
    /// The collect buttons grow in over this, after the delay their cue gives.
    static constexpr float kButtonsGrow = 0.4f;
    static constexpr float kButtonsDelay = 0.5f;
    static constexpr float kButtonsDelayAfterGauge = 0.7f;
    /// Closing: the buttons slide down this far while the "Hide" animation plays.
    static constexpr float kButtonsSlide = 1200.0f;
    static constexpr float kButtonsSlideDuration = 0.5f;

    // Authored.
    engine::Ref<TriggerAnimator> m_animator;
    engine::Ref<engine::ui::UiParticles> m_burstPS;
    std::vector<engine::Ref<engine::ui::Text>> m_titleTextArray;
    engine::Ref<engine::ui::Text> m_textLevel;
    engine::Ref<engine::Object> m_currencyGainParent;
    engine::Ref<engine::ui::Text> m_currencyGainedTxt;
    engine::Ref<ItemUnlockGauge> m_itemUnlockManager;
    engine::Ref<engine::ui::RectTransform> m_btnContainer;
    engine::Ref<PushButton> m_normalCollectBtn;
    engine::Ref<PushButton> m_bigCollectBtn;
    engine::Ref<engine::Object> m_blockClickGO;
    /// What the "Show" animation brings in: hidden while the podium plays.
    engine::Ref<engine::ui::CanvasGroup> m_contentGroup;
    engine::Ref<engine::ui::RectTransform> m_titleRect;

    int m_coins = 100;
    /// The item the gauge fills toward; kept across showings until it is owned.
    const UnlockableContentScriptable* m_currentGaugeReward = nullptr;

    bool CanClick() const;
    /// The "Show" animation's cues.
    void AnimateGaugeAE();
    void PlayBurstParticleAE();

    bool OnBackAction() override { return false; }

    /// The panel under `canvas`, inactive.
    static WinPanel& Build(engine::Object& canvas);

protected:
    void Awake() override;
    void OnShow() override;
    void OnHide() override;

private:
    void DefineAnimations();
    void BlockClicks(bool block);
    void OnGaugeEnd(bool completed);
    void OpenItemPopup(ClaimType type, const UnlockableContentScriptable& item);
    void ShowButtons(float delay);
    void Collect(PushButton& button, int amount);
    engine::Routine Collecting(engine::Ref<PushButton> button, int amount);
    void Close();

    glm::vec2 m_btnContainerPos{0.0f};
    engine::Tween m_btnContainerTween;
    engine::RoutineHandle m_normalCollectDelay{};
    bool m_tournament = false;
    bool m_gaugeShown = false;
};

}  // namespace Tarvo
