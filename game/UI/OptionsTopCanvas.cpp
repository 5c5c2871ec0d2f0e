/*
 * Slides a bar between two anchored positions with one tween that each call replaces. Build places
 * the bar at its hidden position, and without a bar SetVisible just records the flag.
 */
#include "UI/OptionsTopCanvas.h"

#include "UI/UiBuilder.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

void OptionsTopCanvas::SetVisible(bool visible) {
    m_visible = visible;
    engine::ui::RectTransform* bar = m_bar.get();
    if (bar == nullptr) return;
    // Otherwise a hide soon after a show would leave two tweens writing the same position.
    m_move.Kill();
    m_move = engine::ui::UiTweens::AnchorPos(*bar, visible ? m_shownPosition : m_hiddenPosition, m_moveDuration)
                 .SetUnscaled();
}

OptionsTopCanvas& OptionsTopCanvas::Build(engine::Object& canvas) {
    engine::Object& root = UiBuilder::Stretched(canvas, "OptionsTopCanvas");
    auto& options = root.AddComponent<OptionsTopCanvas>();
    engine::Object& safe = UiBuilder::SafeArea(root);
    options.m_shownPosition = {0.0f, -UiLook::kSpacing};
    // The hidden place is derived from the shown one, 500 units higher, so the slide is purely
    // vertical.
    options.m_hiddenPosition = options.m_shownPosition + glm::vec2(0.0f, 500.0f);
    engine::ui::Image& bar = UiBuilder::Panel(safe, "Bar", {0.5f, 1.0f}, options.m_hiddenPosition,
                                              {1200.0f, UiLook::kMinTouch + 2.0f * UiLook::kSpacing});
    bar.raycastTarget = false;
    options.m_bar = *bar.object().GetComponent<engine::ui::RectTransform>();
    return options;
}

}  // namespace Tarvo
