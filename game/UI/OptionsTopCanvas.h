// OptionsTopCanvas: an overlay bar across the top of the menus that slides between its shown and hidden places.
#pragma once

#include <glm/glm.hpp>

#include "UI/AUITopCanvas.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace Tarvo {

/// Showing and hiding move the bar between its two places (canvas units, anchored positions); no screen shows
/// it yet, so it starts and stays hidden.
class OptionsTopCanvas : public AUITopCanvas {
public:
    engine::Ref<engine::ui::RectTransform> m_bar;
    glm::vec2 m_shownPosition{0.0f};
    glm::vec2 m_hiddenPosition{0.0f, 500.0f};
    /// s of each move.
    float m_moveDuration = 0.5f;

    void SetVisible(bool visible) override;

    /// The bar across the top of `canvas`'s safe area, hidden above it.
    static OptionsTopCanvas& Build(engine::Object& canvas);

private:
    engine::Tween m_move;
};

}  // namespace Tarvo
