// WidgetTweens: tweens of widget values (anchored position, group alpha, colour), bound to the widget's object.
#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace Tarvo::WidgetTweens {

/// Canvas units; the tween leaves the value alone once the component is gone.
engine::Tween AnchorPos(engine::ui::RectTransform& rect, glm::vec2 end, float duration);
engine::Tween AnchorPosX(engine::ui::RectTransform& rect, float end, float duration);
/// 0..1.
engine::Tween Fade(engine::ui::CanvasGroup& group, float end, float duration);
/// RGBA 0..1.
engine::Tween Color(engine::ui::Graphic& graphic, glm::vec4 end, float duration);

}  // namespace Tarvo::WidgetTweens
