/*
 * Animates single UI values, such as a position, size, alpha, colour or fill amount, towards an
 * end value over a duration. The public functions differ in the pair of small lambdas they hand to
 * Field, one reading the value and one writing it. Field wraps the pair in closures that look the
 * component up again at each call, and passes them to Tweens::To, whose tween goes back to the
 * caller.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

/// A tween of one field of a component, reached through a weak handle so a destroyed component is left alone.
template <class C, class T, class Read, class Write>
Tween Field(C& component, T end, float duration, Read read, Write write) {
    // T comes from the end value: a float end drives one number, a vec2 or vec4 end the whole
    // vector.
    Ref<C> ref(component);
    return Tweens::To(
        component.object(),
        [ref, read]() -> T {
            // The getter must return something even when the component is gone, so it falls back
            // to T{}; the setter then writes nothing.
            C* c = ref.get();
            return c != nullptr ? read(*c) : T{};
        },
        [ref, write](T value) {
            if (C* c = ref.get()) write(*c, value);
        },
        end, duration);
}

}  // namespace

Tween UiTweens::AnchorPos(RectTransform& rect, glm::vec2 end, float duration) {
    return Field(
        rect, end, duration, [](const RectTransform& r) { return r.anchoredPosition; },
        [](RectTransform& r, glm::vec2 v) { r.anchoredPosition = v; });
}

// Touches x alone, so it can run beside AnchorPosY on the same rect, while AnchorPos writes both
// axes.
Tween UiTweens::AnchorPosX(RectTransform& rect, float end, float duration) {
    return Field(
        rect, end, duration, [](const RectTransform& r) { return r.anchoredPosition.x; },
        [](RectTransform& r, float v) { r.anchoredPosition.x = v; });
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float end, float duration) {
    return Field(
        rect, end, duration, [](const RectTransform& r) { return r.anchoredPosition.y; },
        [](RectTransform& r, float v) { r.anchoredPosition.y = v; });
}

Tween UiTweens::Size(RectTransform& rect, glm::vec2 end, float duration) {
    return Field(
        rect, end, duration, [](const RectTransform& r) { return r.sizeDelta; },
        [](RectTransform& r, glm::vec2 v) { r.sizeDelta = v; });
}

Tween UiTweens::Fade(CanvasGroup& group, float end, float duration) {
    return Field(
        group, end, duration, [](const CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float v) { g.alpha = v; });
}

Tween UiTweens::Fade(Graphic& graphic, float end, float duration) {
    return Field(
        graphic, end, duration, [](const Graphic& g) { return g.color.a; }, [](Graphic& g, float v) { g.color.a = v; });
}

// Writes alpha together with the colour channels, so a Fade running on the same graphic would
// compete for color.a.
Tween UiTweens::Color(Graphic& graphic, glm::vec4 end, float duration) {
    return Field(
        graphic, end, duration, [](const Graphic& g) { return g.color; }, [](Graphic& g, glm::vec4 v) { g.color = v; });
}

Tween UiTweens::Fill(Image& image, float end, float duration) {
    return Field(
        image, end, duration, [](const Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.fillAmount = v; });
}

}  // namespace engine::ui
