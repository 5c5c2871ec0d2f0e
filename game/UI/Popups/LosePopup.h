// LosePopup: the result popup of a lost race: retry from the checkpoint or the start, the garage, or the menu.
#pragma once

#include <glm/glm.hpp>

#include "UI/AClosablePopup.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class PushButton;
class TriggerAnimator;

/// Opens over the HUD when a race is failed. A retry resumes the race under the HUD: at the last recorded
/// checkpoint without reloading the level, or from the start with the level reloaded. The garage button and
/// the close button lead, behind the screen fade, to the garage or the main menu with the next level loaded.
/// Closing does not deactivate the popup at once: a retry leaves through the "Hide" animation, the other ways
/// when the screen is dark.
class LosePopup : public AClosablePopup {
public:
    // Authored.
    /// "Hide" ends by calling OnHideAnimationFinishedAE.
    engine::Ref<TriggerAnimator> m_animator;
    engine::Ref<PushButton> m_retryBtn;
    /// Under the retry button: where the retry starts from.
    engine::Ref<engine::ui::Text> m_retryInfoTxt;
    engine::Ref<PushButton> m_garageBtn;
    engine::Ref<engine::Object> m_garageNotificationGO;
    engine::Ref<engine::ui::RectTransform> m_garageBtnRectTransform;
    /// Click catcher over the popup; clicks are allowed while it is hidden.
    engine::Ref<engine::Object> m_blockClickGO;

    /// The garage button rests here (anchored position, canvas units) and slides to kGarageBtnShownX.
    static constexpr glm::vec2 kGarageBtnStartPos{1316.0f, -41.0f};
    static constexpr float kGarageBtnShownX = 1124.0f;
    /// s before the slide, and its length.
    static constexpr float kGarageSlideDelay = 1.2f;
    static constexpr float kGarageSlideDuration = 0.5f;

    /// Closes with a retry (ignored while clicks are blocked).
    void Retry();
    /// The garage with the next level behind it.
    void OpenGarage();
    void Close() override;
    /// The end of the hide animation.
    void OnHideAnimationFinishedAE();
    bool CanClick() const;

    /// The popup under `canvas`, inactive.
    static LosePopup& Build(engine::Object& canvas);

protected:
    void Awake() override;
    void OnShow() override;
    void OnClose() override;

private:
    void BlockClicks(bool block);
    void RetryRace();
    /// Behind the fade the popup goes, the main menu (or the garage) opens and the next level is placed.
    void LeaveBehindFade(bool garage);

    bool m_retry = false;
    engine::Tween m_garageSlide;
    engine::Tween m_showTween;
};

}  // namespace Tarvo
