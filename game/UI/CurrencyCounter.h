// CurrencyCounter: one balance on the money overlay: slides in and out, counts to each new balance with effects.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
class UiParticles;
}  // namespace engine::ui

namespace Tarvo {

/// A change of a few units only bounces; a larger one counts over 1.75 s (a gain, with looping particles) or 1 s
/// (a loss). One count runs at a time: a new change retargets it. Positions are canvas units, durations seconds.
class CurrencyCounter : public engine::Component {
public:
    /// m_t while no count runs.
    static constexpr float kIdle = 99.0f;
    static constexpr float kGainCountSeconds = 1.75f;
    static constexpr float kLossCountSeconds = 1.0f;

    // Authored layout.
    /// The moving block; its authored anchored position is where it hides.
    engine::Ref<engine::ui::RectTransform> m_rectTransformParent;
    /// From the hidden position to the shown one.
    glm::vec2 m_hiddenOffset{0.0f};
    float m_moveDuration = 0.5f;
    bool m_useFade = false;
    engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
    /// Hides sideways by the block's width instead of at the authored position.
    bool m_useDynamicOffset = false;
    engine::Ref<engine::ui::RectTransform> m_iconRect;
    engine::Ref<engine::ui::Text> m_counterText;

    // Authored effects.
    /// Changes of at most this many units only bounce.
    float m_minCurrencyToBurstUpdate = 3.0f;
    bool m_useEndBurst = false;
    engine::Ref<engine::ui::UiParticles> m_burstParticleSystem;
    glm::vec3 m_burstNewScale{0.35f, 0.35f, 0.0f};
    float m_burstDuration = 0.4f;
    engine::Ref<engine::ui::UiParticles> m_loopParticleSystem;
    glm::vec3 m_loopNewScale{1.15f, 1.15f, 1.0f};
    float m_loopDuration = 0.25f;
    engine::Ref<engine::ui::RectTransform> m_shakeParent;
    float m_shakeForceX = 20.0f;
    /// Fraction of the shake force over the shake's time (0..1 → 0..1); ends at 0 so the block comes home.
    engine::Curve m_shakeCurveX = DefaultShakeCurve();
    float m_shakeDuration = 1.0f;
    glm::vec4 m_shakeColor{0.95f, 0.25f, 0.25f, 1.0f};

    /// Records the hidden and shown positions; no count runs.
    void Init();
    /// Shows `amount` in compact form at once.
    void SetCurrencyInstant(std::uint64_t amount);
    /// Shows `prefix` and `amount` written with `decimals` digits after the mark.
    void SetCurrencyInstant(const std::string& prefix, double amount, int decimals);
    /// Jumps to the hidden position (and alpha 0 with fading).
    void ResetToHiddenPos();
    /// Moves (and fades) in or out over m_moveDuration.
    void SetVisible(bool visible);
    /// Counts or bounces from `oldCoin` to `currentCoin`.
    void UpdateDisplay(std::uint64_t oldCoin, std::uint64_t currentCoin);
    /// The same, writing `prefix` and the amount with `decimals` digits instead of the compact form.
    void UpdateDisplay(const std::string& prefix, std::uint64_t oldCoin, std::uint64_t currentCoin, int decimals);

    void BurstFx(bool withPS);
    void StartLoopFx(bool withPS);
    void EndLoopFx();
    void ShakeFx();

    bool counting() const { return m_counting; }
    float t() const { return m_t; }
    float countLength() const { return m_timer; }
    double currentCurrency() const { return m_currentCurrency; }
    glm::vec2 anchorPosition(int index) const { return m_anchorPosArray[index == 0 ? 0 : 1]; }

    static engine::Curve DefaultShakeCurve();

protected:
    void Awake() override { Init(); }
    void Update() override;

private:
    void ShowAmount(double amount);
    void StartChange(std::uint64_t oldCoin, std::uint64_t currentCoin);
    void FinishCount();
    std::string Written(double amount) const;

    glm::vec2 m_anchorPosArray[2]{};
    double m_currencyStart = 0.0;
    double m_currencyFinal = 0.0;
    double m_currencyInc = 0.0;
    double m_currentCurrency = 0.0;
    float m_t = kIdle;
    float m_timer = kGainCountSeconds;
    bool m_counting = false;
    /// Set by the formatted UpdateDisplay: what the count writes.
    std::string m_prefix;
    int m_decimals = -1;

    engine::Tween m_fadeTween;
    engine::Tween m_moveTween;
    engine::Tween m_textLoopTween;
    engine::Tween m_iconLoopTween;
    engine::Tween m_shakeTween;
    engine::Tween m_shakeColorTween;
    engine::Tween m_textBurstTween;
    engine::Tween m_iconBurstTween;
};

}  // namespace Tarvo
