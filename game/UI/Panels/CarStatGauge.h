// CarStatGauge: one stat bar of the garage: the car's value now, the next level's behind it, and the upgrade
// flash.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
class UiParticles;
}  // namespace engine::ui

namespace Tarvo {

/// Values are fractions of a full bar (0..1); a bar's width is the value times `m_fullWidth`, its height
/// stays.
class CarStatGauge : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::Text> m_titleTxt;
    engine::Ref<engine::ui::RectTransform> m_currentGaugeRect;
    engine::Ref<engine::ui::RectTransform> m_previewGaugeRect;
    engine::Ref<engine::ui::Image> m_upgradeMovingGradientImg;
    engine::Ref<engine::ui::Image> m_upgradeWhiteImg;
    engine::Ref<engine::ui::UiParticles> m_upgradeFx;
    /// Canvas units of a full bar.
    float m_fullWidth = 100.0f;

    void SetGaugeLvl(float currentLvl);
    void SetGaugePreviewLvl(float previewLvl);
    /// The upgrade flash: the effect restarts, the title flashes white and the white and gradient images fade
    /// out (0.5 s, and 2 s linearly for the gradient). A new call cancels the running fades first.
    void ShowFx();

    float currentLvl() const { return m_currentLvl; }
    float previewLvl() const { return m_previewLvl; }

protected:
    void Awake() override;

private:
    float m_currentLvl = 0.0f;
    float m_previewLvl = 0.0f;
    glm::vec4 m_titleColor{1.0f};
    engine::Tween m_titleTween;
    engine::Tween m_whiteTween;
    engine::Tween m_gradientTween;
};

}  // namespace Tarvo
