/*
 * Sizes two bars from the levels they are given and plays a flash when the stat is upgraded. The
 * setters only store the level and set a width, while the flash runs on three tweens that change
 * colours and never touch the bars.
 */
#include "UI/Panels/CarStatGauge.h"

#include "engine/math/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

namespace {

constexpr float kFlashDuration = 0.5f;
constexpr float kGradientDuration = 2.0f;
/// The gold the moving gradient flashes before it fades.
constexpr glm::vec4 kGradientFlash{1.0f, 0.92156863f, 0.015686275f, 1.0f};

void SetWidth(engine::ui::RectTransform* rect, float width) {
    if (rect != nullptr) rect->sizeDelta.x = width;
}

}  // namespace

// The title's own colour is read before any flash has painted it white; ShowFx fades back to this
// value.
void CarStatGauge::Awake() {
    if (const engine::ui::Text* title = m_titleTxt.get()) m_titleColor = title->color;
}

void CarStatGauge::SetGaugeLvl(float currentLvl) {
    // Levels are not clamped: with a full width of 100, 0.5 gives 50 units and 1.2 gives 120.
    m_currentLvl = currentLvl;
    SetWidth(m_currentGaugeRect.get(), currentLvl * m_fullWidth);
}

void CarStatGauge::SetGaugePreviewLvl(float previewLvl) {
    m_previewLvl = previewLvl;
    SetWidth(m_previewGaugeRect.get(), previewLvl * m_fullWidth);
}

void CarStatGauge::ShowFx() {
    m_titleTween.Kill();
    m_whiteTween.Kill();
    m_gradientTween.Kill();
    if (engine::ui::UiParticles* fx = m_upgradeFx.get()) {
        fx->Stop(true);
        fx->Play();
    }
    if (engine::ui::Text* title = m_titleTxt.get()) {
        title->color = glm::vec4(1.0f);
        m_titleTween = engine::ui::UiTweens::Color(*title, m_titleColor, kFlashDuration);
    }
    if (engine::ui::Image* white = m_upgradeWhiteImg.get()) {
        white->color.a = 1.0f;
        m_whiteTween = engine::ui::UiTweens::Fade(*white, 0.0f, kFlashDuration);
    }
    if (engine::ui::Image* gradient = m_upgradeMovingGradientImg.get()) {
        gradient->color = kGradientFlash;
        m_gradientTween =
            engine::ui::UiTweens::Fade(*gradient, 0.0f, kGradientDuration).SetEase(engine::Ease::Linear);
    }
}

}  // namespace Tarvo
