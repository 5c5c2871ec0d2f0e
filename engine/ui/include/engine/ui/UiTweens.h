// Tween shortcuts for widget values: position and size of a rectangle, fades, colours and fills.
#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

/// Each tween is bound to the widget's object (it dies silently with it) and behaves like every Tweens builder:
/// out-quad, one loop of scaled time, start value read when it starts. Durations are seconds; positions and
/// sizes canvas units. If the component alone is destroyed first, the tween runs on without touching anything.
class UiTweens {
public:
    /// `anchoredPosition`, both axes or one.
    static Tween AnchorPos(RectTransform& rect, glm::vec2 end, float duration);
    static Tween AnchorPosX(RectTransform& rect, float end, float duration);
    static Tween AnchorPosY(RectTransform& rect, float end, float duration);
    /// `sizeDelta`: the size itself for a rectangle whose anchors meet.
    static Tween Size(RectTransform& rect, glm::vec2 end, float duration);
    /// The group's alpha, 0..1.
    static Tween Fade(CanvasGroup& group, float end, float duration);
    /// The graphic's colour alpha alone, 0..1.
    static Tween Fade(Graphic& graphic, float end, float duration);
    /// The graphic's colour, RGBA 0..1.
    static Tween Color(Graphic& graphic, glm::vec4 end, float duration);
    /// The image's fill amount, 0..1.
    static Tween Fill(Image& image, float end, float duration);
};

}  // namespace engine::ui
