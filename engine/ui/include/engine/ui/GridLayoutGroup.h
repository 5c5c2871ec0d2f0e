// Children in a grid of equal cells, filled row by row from the top left.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    /// Canvas units.
    glm::vec2 cellSize{100.0f};
    /// Between columns and between rows; the base `spacing` is not used by the grid.
    glm::vec2 cellSpacing{0.0f};
    /// Fixed column count; 0 fits as many as the width allows (at least one).
    int columns = 0;

    /// Columns used for `self`.
    int ColumnsFor(const UiRect& self) const;
    void Arrange(const UiRect& self, const std::vector<RectTransform*>& children) const override;
};

}  // namespace engine::ui
