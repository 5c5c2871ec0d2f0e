/*
 * Shows a nation's state on the map by switching its badge objects and animating scale. One-shot
 * effects run through the animator's triggers, while SelectNation keeps two tweens of its own, one
 * on the territory and one on the flag. Both sides read m_selected, so a "Tick" starts from the
 * size the selection calls for.
 */
#include "UI/Map/FederationTerritory.h"

#include "UI/Animation/TriggerAnimator.h"
#include "UI/UiBuilder.h"
#include "engine/core/Object.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo {

namespace {

constexpr float kSelectedScale = 1.12f;

}  // namespace

void FederationTerritory::Awake() { DefineAnimations(); }

// Can be called any number of times: m_defined lets the work through once. Without an animator the
// flag stays false, so a later call tries again.
void FederationTerritory::DefineAnimations() {
    TriggerAnimator* animator = m_animator.get();
    if (animator == nullptr || m_defined) return;
    m_defined = true;
    animator->Define("Set", [this](engine::Sequence& s) {
        engine::Object* badge = Badge();
        if (badge == nullptr) return;
        badge->transform().SetLocalScale(glm::vec3(0.0f));
        s.Append(engine::Tweens::Scale(badge->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
    });
    animator->Define("Tick", [this](engine::Sequence& s) {
        engine::Transform& t = object().transform();
        // Back to the resting scale first, 1.12 when selected, so a punch that cuts off an earlier
        // one does not start from a half-finished size.
        t.SetLocalScale(glm::vec3(m_selected ? kSelectedScale : 1.0f));
        s.Append(engine::Tweens::PunchScale(t, glm::vec3(0.25f), 0.5f, 4, 0.4f));
    });
}

void FederationTerritory::OnDisable() { SelectNation(false); }

// The tick counts only while it is switched on; otherwise the flag is returned, which may be null.
engine::Object* FederationTerritory::Badge() const {
    engine::Object* tick = m_tickGO.get();
    if (tick != nullptr && tick->activeSelf()) return tick;
    return m_flagGO.get();
}

void FederationTerritory::SetStatus(bool alreadyDone) {
    // The badges are switched before "Set" is triggered, because Badge picks the one to pop by the
    // tick's active state.
    DefineAnimations();
    SetActive(m_flagGO, !alreadyDone);
    SetActive(m_tickGO, alreadyDone);
    if (TriggerAnimator* animator = m_animator.get()) animator->SetTrigger("Set");
}

void FederationTerritory::TickFromRandom() {
    DefineAnimations();
    if (TriggerAnimator* animator = m_animator.get()) animator->SetTrigger("Tick");
}

void FederationTerritory::SelectNation(bool isSelected) {
    if (isSelected == m_selected) return;
    m_selected = isSelected;
    SetActive(m_selectedGO, isSelected);
    // Both tweens are stopped before any scale is written, or they would overwrite it on their
    // next step.
    m_bob.Kill();
    m_lift.Kill();
    if (engine::Object* flag = m_flagGO.get()) flag->transform().SetLocalScale(glm::vec3(1.0f));
    // The drawn nation comes forward over its neighbours.
    if (isSelected) object().SetAsLastSibling();
    engine::Transform& t = object().transform();
    // A hidden territory goes straight to scale 1, with no tween left running on it.
    if (!object().activeInHierarchy()) {
        t.SetLocalScale(glm::vec3(1.0f));
        return;
    }
    m_lift = engine::Tweens::Scale(t, isSelected ? kSelectedScale : 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    if (engine::Object* badge = m_flagGO.get(); isSelected && badge != nullptr) {
        m_bob = engine::Tweens::Scale(badge->transform(), 1.15f, 0.6f)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

glm::vec2 FederationTerritory::AnchoredPos() const {
    const engine::ui::RectTransform* rect = m_rect.get();
    return rect != nullptr ? rect->anchoredPosition : glm::vec2(0.0f);
}

}  // namespace Tarvo
