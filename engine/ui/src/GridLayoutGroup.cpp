/*
 * Lays children out row by row in cells of one size, with the whole block aligned inside the
 * padding.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

int GridLayoutGroup::ColumnsFor(const UiRect& self) const {
    if (columns > 0) return columns;
    const float width = Content(self).size().x;
    // One extra spacing pays for the gap the last column lacks: width 320, cells of 100 and
    // spacing 10 give 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((width + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
}

void GridLayoutGroup::Arrange(const UiRect& self, const std::vector<RectTransform*>& children) const {
    if (children.empty()) return;
    const int cols = ColumnsFor(self);
    const int count = static_cast<int>(children.size());
    // Columns that a short single row leaves empty do not widen the block that gets aligned.
    const int usedCols = std::min(cols, count);
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows.
    const int rows = (count + cols - 1) / cols;
    const glm::vec2 block{static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * cellSpacing.x,
                          static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * cellSpacing.y};
    const glm::vec2 room = Content(self).size();
    const glm::vec2 start = glm::vec2(padding.left, padding.top) +
                            (room - block) * glm::vec2(childAlignment.x, 1.0f - childAlignment.y);
    for (int i = 0; i < count; ++i) {
        const glm::vec2 cell{static_cast<float>(i % cols), static_cast<float>(i / cols)};
        PlaceFromTopLeft(*children[static_cast<std::size_t>(i)], start + cell * (cellSize + cellSpacing), cellSize);
    }
}

}  // namespace engine::ui
