// PushButton: the game's button: interactability (and rewarded-video availability), skins, idle and press animations, hold to repeat.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace engine {
class Object;
namespace ui {
class CanvasGroup;
class Image;
class Text;
class UiParticles;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

/// Screens join `onClick` (raised by the click step, after the press feedback). Every click logs a design event
/// named after the button's object, plays the selection haptic and, unless switched off, the "Click" sound.
/// Durations are seconds of scaled game time; scales are factors of the authored size.
class PushButton : public engine::ui::Button {
public:
    /// Raised with the result each time interactability is recomputed.
    engine::Event<bool> onInteractableChangeAction;

    // Authored.
    /// Starts a rewarded video: interactable only while one can be watched.
    bool AdButton = false;
    std::vector<engine::Ref<engine::ui::Text>> m_texts;
    std::vector<engine::Ref<engine::ui::Image>> m_icons;
    std::vector<engine::Ref<engine::Object>> m_oldSkinGOArray;
    std::vector<engine::Ref<engine::Object>> m_newSkinGOArray;
    engine::Ref<engine::ui::UiParticles> m_oldPS;
    engine::Ref<engine::ui::UiParticles> m_newPS;
    /// The part the press and idle animations scale (its local scale).
    engine::Ref<engine::Object> m_animationTransform;

    bool m_isShining = false;
    /// The moving highlight, clipped by a mask over the button.
    engine::Ref<engine::ui::Image> m_shineImage;
    float m_shineStartDelay = 0.5f;
    float m_shineDuration = 2.0f;
    float m_shinePauseDuration = 2.0f;

    bool m_isBouncing = false;
    float m_bounceStartDelay = 0.5f;
    float m_bounceDuration = 0.4f;
    float m_bouncePauseDuration = 2.0f;

    bool isScalingSlowly = false;
    float m_slowScaleTargetScale = 1.1f;
    float m_slowScaleDuration = 1.0f;

    bool m_bounceOnClick = false;
    bool m_playSoundOnClick = true;

    bool m_repeatOnHold = false;
    /// s held before repeating starts, and s between repeats.
    float m_holdDelay = 0.5f;
    float m_holdFrequency = 0.1f;

    /// The black veil shown over the button while it is not interactable.
    engine::Ref<engine::Object> m_veil;
    engine::Ref<engine::ui::CanvasGroup> m_fadeGroup;
    engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;

    /// The caller's wish; the button is interactable when it holds and, for an ad button, a video is available.
    bool isInteractable() const { return m_isInteractable; }
    void SetInteractable(bool interactable);
    bool IsAdAvailable() const { return m_isAdAvailable; }
    void SetAdAvailable(bool available);
    /// Applies the wish and the availability to the widget, raises onInteractableChangeAction, and starts or
    /// stops the idle animations and the veil.
    void UpdateInteractableState();

    /// Writes to every label / icon of the button.
    void SetText(const std::string& text);
    void SetIcon(const engine::Sprite& icon);
    void SetTextColor(glm::vec4 color);
    void SetIconColor(glm::vec4 color);
    /// The particle system of the skin in use.
    engine::ui::UiParticles* ParticleSystem() const;

    /// Not interactable / interactable again, fading `m_fadeGroup` out / in over `duration` s (in-sine).
    void Hide(float duration);
    void Show(float duration);
    /// Fades `m_canvasGroup` to `alpha` (0..1) over `duration` s, replacing a running fade.
    void Fade(float alpha, float duration);

    /// The click step: press feedback, onClick, design event, haptic and sound.
    void Click();

    bool isHolding() const { return m_isHolding; }
    bool isClicked() const { return m_isClicked; }

    void OnPointerDown(glm::vec2 position) override;
    void OnPointerUp(glm::vec2 position) override;
    void OnPointerClick() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartIdleAnimations();
    void StopIdleAnimations();
    void StartBounce();
    void StopBounce();
    void EndHold() { m_isHolding = false; }
    engine::Transform* AnimationTransform() const;
    void PressTo(float scale, float duration);

    bool m_isInteractable = true;
    bool m_isAdAvailable = false;
    float m_holdTimer = 0.0f;
    float m_holdFrequencyTimer = 0.0f;
    bool m_isHolding = false;
    bool m_isClicked = false;

    engine::Sequence m_shineLoop;
    engine::Sequence m_bounceLoop;
    engine::Tween m_slowScale;
    engine::Sequence m_press;
    engine::Tween m_fadeGroupTween;
    engine::Tween m_canvasGroupTween;
};

}  // namespace Tarvo
