#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

UiRect LayoutGroup::Content(const UiRect& self) const {
    return {{self.min.x + padding.left, self.min.y + padding.bottom}, {self.max.x - padding.right, self.max.y - padding.top}};
}

void LayoutGroup::PlaceFromTopLeft(RectTransform& child, glm::vec2 offset, glm::vec2 size) {
    child.anchorMin = child.anchorMax = child.pivot = {0.0f, 1.0f};
    child.anchoredPosition = {offset.x, -offset.y};
    child.sizeDelta = size;
}

void LayoutGroup::ArrangeLine(const UiRect& self, const std::vector<RectTransform*>& children, int axis,
                              bool controlMain, bool controlCross) const {
    if (children.empty()) return;
    const UiRect content = Content(self);
    const glm::vec2 room = glm::max(content.size(), glm::vec2(0.0f));
    const int cross = 1 - axis;
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    const float shared = std::max(0.0f, (room[axis] - gaps) / static_cast<float>(children.size()));
    float total = gaps;
    for (const RectTransform* c : children) total += controlMain ? shared : c->sizeDelta[axis];
    // Offsets run right and down from the top left; alignment y counts up, so it flips on the vertical axis.
    const glm::vec2 align{childAlignment.x, 1.0f - childAlignment.y};
    float along = (room[axis] - total) * align[axis];
    for (RectTransform* c : children) {
        glm::vec2 size = c->sizeDelta;
        if (controlMain) size[axis] = shared;
        if (controlCross) size[cross] = room[cross];
        glm::vec2 offset{padding.left, padding.top};
        offset[axis] += along;
        offset[cross] += (room[cross] - size[cross]) * align[cross];
        PlaceFromTopLeft(*c, offset, size);
        along += size[axis] + spacing;
    }
}

}  // namespace engine::ui
