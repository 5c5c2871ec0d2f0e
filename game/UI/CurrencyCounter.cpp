/*
 * Drives one amount on screen: its slide in and out, the number it shows and the effects around a
 * change. Both UpdateDisplay overloads choose the written form first and then enter StartChange,
 * which either bounces at once or arms a count that Update advances each frame until FinishCount
 * writes the exact target. Every amount passes through Written, so m_prefix and m_decimals decide
 * the look of a running count too. Init must run before the slides, since they read the two
 * positions it records. Effects share one cleanup, EndLoopFx, which leaves the slide and fade
 * tweens alone.
 */
#include "UI/CurrencyCounter.h"

#include <charconv>
#include <cmath>

#include "UI/CompactNumber.h"
#include "UI/UiLook.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

using engine::Tweens;

// Keys are time and fraction of the force, swinging to alternate sides and dying away. With a
// force of 20 the block passes through +20, -16, +11, -6 and +2.4 units before it rests at 0.
engine::Curve CurrencyCounter::DefaultShakeCurve() {
    return engine::Curve({{0.0f, 0.0f}, {0.1f, 1.0f}, {0.25f, -0.8f}, {0.4f, 0.55f}, {0.6f, -0.3f}, {0.8f, 0.12f},
                          {1.0f, 0.0f}});
}

void CurrencyCounter::Init() {
    if (engine::ui::RectTransform* rect = m_rectTransformParent.get()) {
        m_anchorPosArray[0] = rect->anchoredPosition;
        m_anchorPosArray[1] = rect->anchoredPosition + m_hiddenOffset;
    }
    m_t = kIdle;
}

// A negative m_decimals selects the compact form, where amounts below zero are written as 0
// because the cast to unsigned needs a non-negative value. Otherwise the prefix goes before a
// fixed-point number.
std::string CurrencyCounter::Written(double amount) const {
    if (m_decimals < 0) return CompactNumber(static_cast<std::uint64_t>(std::max(0.0, amount)));
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, m_decimals).ptr;
    std::string text(buffer, end);
    // std::to_chars writes a '.' whatever the locale, so the culture's mark is put in afterwards.
    // With 0 decimals there is no dot and nothing to replace.
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        text.replace(dot, 1, CurrentNumberFormat().decimalMark());
    }
    return m_prefix + text;
}

void CurrencyCounter::ShowAmount(double amount) {
    if (engine::ui::Text* text = m_counterText.get()) text->text = Written(amount);
}

void CurrencyCounter::SetCurrencyInstant(std::uint64_t amount) {
    m_decimals = -1;
    m_prefix.clear();
    m_currentCurrency = static_cast<double>(amount);
    ShowAmount(m_currentCurrency);
}

void CurrencyCounter::SetCurrencyInstant(const std::string& prefix, double amount, int decimals) {
    m_prefix = prefix;
    // Clamped because a negative count would select the compact form and drop the prefix.
    m_decimals = std::max(0, decimals);
    ShowAmount(amount);
}

void CurrencyCounter::ResetToHiddenPos() {
    if (engine::ui::RectTransform* rect = m_rectTransformParent.get()) rect->anchoredPosition = m_anchorPosArray[0];
    if (engine::ui::CanvasGroup* group = m_canvasGroup.get(); group && m_useFade) group->alpha = 0.0f;
}

// The old slide is killed first so that two tweens never pull the block to different targets; the
// new one starts from wherever the block is now.
void CurrencyCounter::SetVisible(bool visible) {
    m_moveTween.Kill();
    engine::ui::RectTransform* rect = m_rectTransformParent.get();
    if (rect != nullptr) {
        glm::vec2 target = m_anchorPosArray[visible ? 1 : 0];
        if (!visible && m_useDynamicOffset) {
            const engine::ui::RectTransform* block = m_shakeParent.get();
            const float width = block ? block->sizeDelta.x : 0.0f;
            // Leaves the shown position against the sign of the offset. With an offset of x = 300
            // and a block 200 wide, the block hides 200 units to the left of its shown place.
            target = m_anchorPosArray[1] + glm::vec2(m_hiddenOffset.x > 0.0f ? -width : width, 0.0f);
        }
        m_moveTween = engine::ui::UiTweens::AnchorPos(*rect, target, m_moveDuration);
    }
    if (engine::ui::CanvasGroup* group = m_canvasGroup.get(); group && m_useFade) {
        m_fadeTween.Kill();
        m_fadeTween = engine::ui::UiTweens::Fade(*group, visible ? 1.0f : 0.0f, m_moveDuration);
    }
}

// The written form is set before StartChange, because a small change writes its amount inside that
// call.
void CurrencyCounter::UpdateDisplay(std::uint64_t oldCoin, std::uint64_t currentCoin) {
    m_decimals = -1;
    m_prefix.clear();
    StartChange(oldCoin, currentCoin);
}

void CurrencyCounter::UpdateDisplay(const std::string& prefix, std::uint64_t oldCoin, std::uint64_t currentCoin,
                                    int decimals) {
    m_prefix = prefix;
    m_decimals = std::max(0, decimals);
    StartChange(oldCoin, currentCoin);
}

// Clears the effects of the previous change, then picks a bounce or a count by the size of the
// difference. With the default limit of 3, going from 10 to 13 bounces, while 10 to 14 counts; an
// unchanged amount also bounces, but without particles. A new count starts from `oldCoin`, not
// from the number on screen.
void CurrencyCounter::StartChange(std::uint64_t oldCoin, std::uint64_t currentCoin) {
    EndLoopFx();
    m_currencyStart = static_cast<double>(oldCoin);
    m_currencyFinal = static_cast<double>(currentCoin);
    m_currencyInc = m_currencyFinal - m_currencyStart;
    m_timer = kGainCountSeconds;
    if (std::abs(m_currencyInc) <= static_cast<double>(m_minCurrencyToBurstUpdate)) {
        if (m_counting) {
            // kIdle (99) is beyond either count length, so Update falls through to FinishCount.
            m_t = kIdle;  // the running count ends on its next frame, on the new final value
        } else {
            m_currentCurrency = m_currencyFinal;
            ShowAmount(m_currencyFinal);
        }
        BurstFx(m_currencyInc > 0.0);
        return;
    }
    m_t = 0.0f;
    if (m_currencyInc > 0.0) {
        StartLoopFx(true);
    } else {
        StartLoopFx(false);
        m_timer = kLossCountSeconds;
    }
    m_counting = true;
}

void CurrencyCounter::Update() {
    if (!m_counting) return;
    if (m_t < m_timer) {
        // Truncated so that the count shows whole units. From 100 to 1100 over 1.75 s, the amount
        // at 0.875 s is 600. Time is added after writing, so the first frame shows the start
        // value.
        m_currentCurrency = std::trunc(m_currencyStart + static_cast<double>(m_t / m_timer) * m_currencyInc);
        ShowAmount(m_currentCurrency);
        m_t += engine::Time::deltaTime();
        return;
    }
    FinishCount();
}

// The last counted frame lies short of the end, so the final value is written here exactly. The
// looping effects stop before the optional closing burst.
void CurrencyCounter::FinishCount() {
    m_counting = false;
    m_t = kIdle;
    m_currentCurrency = m_currencyFinal;
    ShowAmount(m_currencyFinal);
    EndLoopFx();
    if (m_useEndBurst) BurstFx(true);
}

// Killing a tween midway can leave the text or icon enlarged and the text tinted, so scale and
// colour are put back by hand. Burst and shake call this first to start from the resting look.
void CurrencyCounter::EndLoopFx() {
    if (engine::ui::UiParticles* loop = m_loopParticleSystem.get()) loop->Stop();
    for (engine::Tween* t : {&m_textLoopTween, &m_iconLoopTween, &m_shakeTween, &m_shakeColorTween, &m_textBurstTween,
                             &m_iconBurstTween}) {
        t->Kill();
    }
    if (engine::ui::RectTransform* icon = m_iconRect.get()) icon->transform().SetLocalScale(glm::vec3(1.0f));
    if (engine::ui::Text* text = m_counterText.get()) {
        text->transform().SetLocalScale(glm::vec3(1.0f));
        text->color = UiLook::Palette::kText;
    }
}

void CurrencyCounter::BurstFx(bool withPS) {
    EndLoopFx();
    // Punches swing with their own ease; none is set.
    if (engine::ui::Text* text = m_counterText.get()) {
        m_textBurstTween = Tweens::PunchScale(text->transform(), m_burstNewScale, m_burstDuration, 10, 1.0f);
    }
    if (engine::ui::RectTransform* icon = m_iconRect.get()) {
        m_iconBurstTween = Tweens::PunchScale(icon->transform(), m_burstNewScale, m_burstDuration, 10, 1.0f);
    }
    if (engine::ui::UiParticles* burst = m_burstParticleSystem.get(); burst && withPS) {
        burst->Stop(true);
        burst->Play();
    }
}

// Expects EndLoopFx to have run, as StartChange does, so the pulses grow from scale 1. The tweens
// are kept in members because EndLoopFx is what ends them.
void CurrencyCounter::StartLoopFx(bool withPS) {
    if (engine::ui::UiParticles* loop = m_loopParticleSystem.get()) {
        if (withPS) {
            loop->Stop(true);
            loop->Play();
        } else {
            loop->Stop();
        }
    }
    if (engine::ui::Text* text = m_counterText.get()) {
        m_textLoopTween =
            Tweens::Scale(text->transform(), m_loopNewScale, m_loopDuration).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (engine::ui::RectTransform* icon = m_iconRect.get()) {
        m_iconLoopTween =
            Tweens::Scale(icon->transform(), m_loopNewScale, m_loopDuration).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void CurrencyCounter::ShakeFx() {
    EndLoopFx();
    if (engine::ui::RectTransform* block = m_shakeParent.get()) {
        // The end point is one force to the right, but the curve finishes at 0, which brings the
        // block back to the x it had on entry.
        m_shakeTween = engine::ui::UiTweens::AnchorPosX(*block, block->anchoredPosition.x + m_shakeForceX, m_shakeDuration)
                           .SetEase(m_shakeCurveX);
    }
    if (engine::ui::Text* text = m_counterText.get()) {
        // Jumps to the alarm colour at once and fades back to the normal text colour over the
        // shake's time.
        text->color = m_shakeColor;
        m_shakeColorTween = engine::ui::UiTweens::Color(*text, UiLook::Palette::kText, m_shakeDuration);
    }
}

}  // namespace Tarvo
