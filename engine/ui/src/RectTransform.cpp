/*
 * Sets up anchors and turns them into a rectangle inside a parent's.
 */
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    pivot = glm::vec2(0.5f);
    anchoredPosition = glm::vec2(0.0f);
    // sizeDelta adds to the anchored span: inset 10 in a 200-wide parent gives 180, with 10 free
    // on each side.
    sizeDelta = glm::vec2(-2.0f * inset);
}

UiRect RectTransform::Compute(const UiRect& parent) const {
    const glm::vec2 lo = parent.min + anchorMin * parent.size();
    const glm::vec2 hi = parent.min + anchorMax * parent.size();
    const glm::vec2 size = hi - lo + sizeDelta;
    // The pivot point is fixed first and the size is spread around it.
    const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const glm::vec2 min = pivotAt - size * pivot;
    return {min, min + size};
}

}  // namespace engine::ui
