/*
 * Each function hands the tween engine a getter, a setter, an end value and a duration, and ties
 * the tween to the object that owns the component.
 */
#include "UI/WidgetTweens.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::WidgetTweens {

namespace {

/// A tween of one member of a component, through a weak handle.
template <class C, class V>
engine::Tween Member(C& component, V C::*member, V end, float duration) {
    // The lambdas may run after the component is gone, so they hold a weak handle instead of the
    // reference; the getter then yields a default value and the setter writes nothing.
    engine::Ref<C> ref = component;
    return engine::Tweens::To(
        component.object(), [ref, member] { return ref ? (*ref).*member : V{}; },
        [ref, member](V v) {
            if (ref) (*ref).*member = v;
        },
        end, duration);
}

}  // namespace

engine::Tween AnchorPos(engine::ui::RectTransform& rect, glm::vec2 end, float duration) {
    return Member(rect, &engine::ui::RectTransform::anchoredPosition, end, duration);
}

engine::Tween AnchorPosX(engine::ui::RectTransform& rect, float end, float duration) {
    // A member pointer cannot reach x inside anchoredPosition, so this one is written out; y stays
    // free to change.
    engine::Ref<engine::ui::RectTransform> ref = rect;
    return engine::Tweens::To(
        rect.object(), [ref] { return ref ? ref->anchoredPosition.x : 0.0f; },
        [ref](float x) {
            if (ref) ref->anchoredPosition.x = x;
        },
        end, duration);
}

engine::Tween Fade(engine::ui::CanvasGroup& group, float end, float duration) {
    return Member(group, &engine::ui::CanvasGroup::alpha, end, duration);
}

engine::Tween Color(engine::ui::Graphic& graphic, glm::vec4 end, float duration) {
    return Member(graphic, &engine::ui::Graphic::color, end, duration);
}

}  // namespace Tarvo::WidgetTweens
