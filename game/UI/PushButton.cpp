/*
 * Turns pointer input, rewarded-video availability and hold time into clicks on a button, and
 * drives the tweens that go with them. The caller's wish and the ad state meet in
 * UpdateInteractableState, which sets the widget's flag and then starts or stops the idle loops
 * and ends a hold. A finished tap and the repeats of a held press both end in Click. The bounce
 * and the press feedback write the same object's local scale, so OnPointerDown stops the bounce
 * before it starts the press.
 */
#include "UI/PushButton.h"

#include "Core/ApplicationManager.h"
#include "Core/SoundManager.h"
#include "Core/Vibration.h"
#include "Services/ZTAnalytics.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

namespace {

// Until the manager is initialized this gives the default of GameSettings, so a button that wakes
// early still has a skin to show.
int ButtonSkin() {
    return ApplicationManager::isInitialized() ? ApplicationManager::config().game.cohortButtonSkin
                                               : GameSettings{}.cohortButtonSkin;
}

}  // namespace

void PushButton::Awake() {
    const int skin = ButtonSkin();
    // Both lists are written, so exactly one skin shows whichever was left active in the authored
    // object; a value other than 0 or 1 hides both.
    for (const auto& o : m_oldSkinGOArray) {
        if (o) o->SetActive(skin == 0);
    }
    for (const auto& o : m_newSkinGOArray) {
        if (o) o->SetActive(skin == 1);
    }
    Listen(ApplicationManager::onRewardedVideoAvailabilityChange, [this](bool available) {
        if (AdButton) SetAdAvailable(available);
    });
    // A release may not arrive while the application is paused, so the hold ends here rather than
    // repeating clicks after the return.
    Listen(engine::Application::onPause, [this] { EndHold(); });
}

void PushButton::OnEnable() {
    if (AdButton) {
        // m_isAdAvailable starts false, so without this read an ad button would stay blocked until
        // the next availability change. A plain button has nothing to recompute and only restarts
        // its loops, without raising the change event.
        m_isAdAvailable = ApplicationManager::canWatchRewardedVideo();
        UpdateInteractableState();
    } else if (interactable) {
        StartIdleAnimations();
    }
}

void PushButton::OnDisable() {
    StopIdleAnimations();
    EndHold();
}

void PushButton::SetInteractable(bool value) {
    m_isInteractable = value;
    UpdateInteractableState();
}

void PushButton::SetAdAvailable(bool available) {
    m_isAdAvailable = available;
    UpdateInteractableState();
}

void PushButton::UpdateInteractableState() {
    // With the wish true, an ad button without a video gives false, while a plain button gives
    // true whatever m_isAdAvailable holds.
    const bool result = m_isInteractable && (!AdButton || m_isAdAvailable);
    interactable = result;
    // Raised after the flag is written, so a listener that reads the button sees the new state; it
    // is raised even when the result has not changed.
    onInteractableChangeAction.Raise(result);
    if (engine::Object* veil = m_veil.get()) veil->SetActive(!result);
    if (result) {
        // An inactive button starts no loops here; OnEnable starts them once it is shown.
        if (isActiveAndEnabled()) StartIdleAnimations();
    } else {
        StopIdleAnimations();
        EndHold();
    }
}

void PushButton::SetText(const std::string& text) {
    for (const auto& t : m_texts) {
        if (t) t->text = text;
    }
}

void PushButton::SetIcon(const engine::Sprite& icon) {
    for (const auto& i : m_icons) {
        if (i) i->sprite = icon;
    }
}

void PushButton::SetTextColor(glm::vec4 color) {
    for (const auto& t : m_texts) {
        if (t) t->color = color;
    }
}

void PushButton::SetIconColor(glm::vec4 color) {
    for (const auto& i : m_icons) {
        if (i) i->color = color;
    }
}

engine::ui::UiParticles* PushButton::ParticleSystem() const { return ButtonSkin() == 0 ? m_oldPS.get() : m_newPS.get(); }

engine::Transform* PushButton::AnimationTransform() const {
    engine::Object* o = m_animationTransform.get();
    return o ? &o->transform() : nullptr;
}

void PushButton::StartIdleAnimations() {
    // Interactability can be recomputed while loops are running, so the old ones are killed first;
    // otherwise two sequences would drive the same properties.
    StopIdleAnimations();
    engine::ui::Image* shine = m_shineImage.get();
    auto* shineRect = shine ? shine->object().GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* buttonRect = object().GetComponent<engine::ui::RectTransform>();
    if (m_isShining && shineRect && buttonRect) {
        // The sweep covers the shine's width plus the button's. With a shine 100 wide on a button
        // 300 wide, x runs from -50 to 350, a travel of 400.
        const glm::vec2 start = -0.5f * shineRect->sizeDelta;
        const float travel = shineRect->sizeDelta.x + buttonRect->sizeDelta.x;
        engine::Ref<engine::ui::RectTransform> rect = shineRect;
        m_shineLoop = engine::Tweens::NewSequence(shine->object());
        // The jump back to the start is part of the sequence, so it happens again on each loop.
        // The captured reference is tested because the shine may be gone by then.
        m_shineLoop.AppendCallback([rect, start] {
                if (rect) rect->anchoredPosition = start;
            })
            .Append(engine::ui::UiTweens::AnchorPosX(*shineRect, start.x + travel, m_shineDuration).SetEase(engine::Ease::InOutQuad))
            .AppendInterval(m_shinePauseDuration)
            .SetDelay(m_shineStartDelay)
            .SetLoops(-1);
    }
    if (m_isBouncing) StartBounce();
    if (engine::Transform* t = AnimationTransform(); t && isScalingSlowly) {
        m_slowScale = engine::Tweens::Scale(*t, m_slowScaleTargetScale, m_slowScaleDuration)
                          .SetEase(engine::Ease::InOutSine)
                          .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void PushButton::StopIdleAnimations() {
    // The resting position is restored only when the loop was running, so a shine that never moved
    // keeps its authored place.
    if (m_shineLoop.IsActive()) {
        m_shineLoop.Kill();
        if (engine::ui::Image* shine = m_shineImage.get()) {
            if (auto* rect = shine->object().GetComponent<engine::ui::RectTransform>()) {
                rect->anchoredPosition = -0.5f * rect->sizeDelta;
            }
        }
    }
    StopBounce();
    if (m_slowScale.IsActive()) {
        m_slowScale.Kill();
        if (engine::Transform* t = AnimationTransform()) t->SetLocalScale(glm::vec3(1.0f));
    }
}

void PushButton::StartBounce() {
    engine::Transform* t = AnimationTransform();
    if (t == nullptr) return;
    m_bounceLoop = engine::Tweens::NewSequence(*m_animationTransform);
    m_bounceLoop.Append(engine::Tweens::PunchScale(*t, glm::vec3(0.1f, 0.1f, 0.1f), m_bounceDuration, 10, 0.6f))
        .AppendInterval(m_bouncePauseDuration)
        .SetDelay(m_bounceStartDelay)
        .SetLoops(-1);
}

void PushButton::StopBounce() {
    // The early return matters: without a running bounce the scale is left alone, so a press or
    // release tween in progress is not snapped to 1.
    if (!m_bounceLoop.IsActive()) return;
    m_bounceLoop.Kill();
    if (engine::Transform* t = AnimationTransform()) t->SetLocalScale(glm::vec3(1.0f));
}

void PushButton::PressTo(float scale, float duration) {
    m_press.Kill();
    engine::Transform* t = AnimationTransform();
    if (t == nullptr) return;
    m_press = engine::Tweens::NewSequence(*m_animationTransform);
    m_press.Append(engine::Tweens::Scale(*t, scale, duration).SetEase(engine::Ease::OutCubic));
}

void PushButton::OnPointerDown(glm::vec2 position) {
    Button::OnPointerDown(position);
    if (!IsInteractable()) return;
    if (m_bounceOnClick) {
        // Cleared at the start of the press, so that OnPointerUp can tell whether a hold has
        // already clicked during it.
        m_isClicked = false;
        StopBounce();
        PressTo(0.85f, 0.1f);
    }
    if (m_repeatOnHold) {
        m_isHolding = true;
        m_holdTimer = 0.0f;
        // Starting the interval timer full makes the first repeat come on the first frame past the
        // delay. With a delay of 0.5 and an interval of 0.1, it fires at about 0.5 s instead of
        // 0.6 s.
        m_holdFrequencyTimer = m_holdFrequency;
    }
}

void PushButton::OnPointerUp(glm::vec2 position) {
    Button::OnPointerUp(position);
    EndHold();
    if (!m_bounceOnClick) return;
    // The restarted bounce waits out m_bounceStartDelay, 0.5 s by default, while the release below
    // lasts at most 0.2 s, so by default the two do not overlap.
    if (m_isBouncing && IsInteractable()) StartBounce();
    m_press.Kill();
    if (engine::Transform* t = AnimationTransform()) {
        m_press = engine::Tweens::NewSequence(*m_animationTransform);
        // A press that already repeated swells before settling, so the release reads as one more click.
        if (m_isClicked) m_press.Append(engine::Tweens::Scale(*t, 1.1f, 0.1f).SetEase(engine::Ease::OutCubic));
        m_press.Append(engine::Tweens::Scale(*t, 1.0f, 0.1f).SetEase(engine::Ease::OutBounce));
    }
    m_isClicked = false;
}

void PushButton::OnPointerClick() {
    if (IsInteractable()) Click();
}

// Does not test interactability itself: OnPointerClick checks it first, and the repeats in Update
// stop because losing interactability ends the hold. Other callers click the button even while it
// is blocked.
void PushButton::Click() {
    m_isClicked = true;
    if (engine::Transform* t = AnimationTransform(); t && m_bounceOnClick) {
        m_press.Kill();
        m_press = engine::Tweens::NewSequence(*m_animationTransform);
        m_press.Append(engine::Tweens::Scale(*t, 1.1f, 0.05f).SetEase(engine::Ease::OutCubic))
            .Append(engine::Tweens::Scale(*t, 1.0f, 0.05f).SetEase(engine::Ease::OutBounce));
    }
    onClick.Raise();
    ZTAnalytics::NewDesignEvent(object().name(), 0.0f);
    Vibration::Haptic(engine::HapticPreset::Selection);
    if (m_playSoundOnClick) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx("Click");
    }
}

void PushButton::Update() {
    if (!m_isHolding) return;
    const float dt = engine::Time::deltaTime();
    m_holdTimer += dt;
    if (m_holdTimer < m_holdDelay) return;
    m_holdFrequencyTimer += dt;
    // At most one click comes per frame, and the timer restarts from zero without carrying the
    // excess. With frames of 0.03 s and an interval of 0.1 s, a click comes on each fourth frame,
    // 0.12 s apart.
    if (m_holdFrequencyTimer > m_holdFrequency) {
        m_holdFrequencyTimer = 0.0f;
        Click();
    }
}

void PushButton::Hide(float duration) {
    // Overwrites the wish last given to SetInteractable, as Show does with true; after Show an ad
    // button still waits for a video.
    SetInteractable(false);
    if (engine::ui::CanvasGroup* group = m_fadeGroup.get()) {
        m_fadeGroupTween.Kill();
        m_fadeGroupTween = engine::ui::UiTweens::Fade(*group, 0.0f, duration).SetEase(engine::Ease::InSine);
        // Takes effect at once, not when the fade ends, so a button that is still fading out no
        // longer catches touches.
        group->blocksRaycasts = false;
    }
}

void PushButton::Show(float duration) {
    SetInteractable(true);
    if (engine::ui::CanvasGroup* group = m_fadeGroup.get()) {
        m_fadeGroupTween.Kill();
        m_fadeGroupTween = engine::ui::UiTweens::Fade(*group, 1.0f, duration).SetEase(engine::Ease::InSine);
        group->blocksRaycasts = true;
    }
}

// Changes only the alpha of m_canvasGroup; interactability and raycasts stay as they are, unlike
// Hide and Show, which work on m_fadeGroup with a tween of their own.
void PushButton::Fade(float alpha, float duration) {
    if (engine::ui::CanvasGroup* group = m_canvasGroup.get()) {
        m_canvasGroupTween.Kill();
        m_canvasGroupTween = engine::ui::UiTweens::Fade(*group, alpha, duration);
    }
}

}  // namespace Tarvo
