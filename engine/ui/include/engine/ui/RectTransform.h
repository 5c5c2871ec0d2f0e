// A widget's rectangle relative to its parent's: anchors, pivot, anchored position and size.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

/// Anchors are fractions (0..1) of the parent rectangle, (0, 0) its bottom left. The rectangle's size is the
/// anchors' span plus `sizeDelta`; its `pivot` (fraction of its own size) sits `anchoredPosition` away from the
/// pivot's point between the anchors. Canvas units (1920×1080 reference), y up.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    /// Anchors both at `anchor`, pivot there too, so `position` offsets from it and `size` is the size.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    /// Fills the parent, inset by `inset` on every side.
    void Stretch(float inset = 0.0f);

    /// The rectangle within `parent`.
    UiRect Compute(const UiRect& parent) const;
    /// Canvas rectangle from the last layout pass.
    const UiRect& rect() const { return rect_; }
    void SetComputedRect(const UiRect& rect) { rect_ = rect; }

private:
    UiRect rect_;
};

}  // namespace engine::ui
