// MapShape: a flat, outlined blob of the world map (a territory, a continent), drawn as triangles so it stays
// sharp at every zoom.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace Tarvo {

/// Fills its rectangle's `outline`, graded from `color` at the bottom to `topColor` at the top, rims it with
/// `outlineColor` and lays a soft shadow under it. The edge is feathered over about a pixel so it reads smooth
/// without multisampling.
class MapShape : public engine::ui::Graphic {
public:
    /// Corners in order round the centre, as fractions of the half size (±1 touches the rectangle's sides); the
    /// shape must be star-shaped about its centre (every corner seen from it).
    std::vector<glm::vec2> outline;
    glm::vec4 topColor{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Canvas units of the rim inside the outline; 0 draws none.
    float outlineWidth = 0.0f;
    /// Alpha 0 draws none.
    glm::vec4 shadowColor{0.0f};
    /// Canvas units from the shape to its shadow.
    glm::vec2 shadowOffset{0.0f, -8.0f};

    void Draw(engine::DrawList& list, const engine::ui::UiRect& rect, const engine::ui::CanvasTransform& canvas,
              float alpha) const override;
};

}  // namespace Tarvo
