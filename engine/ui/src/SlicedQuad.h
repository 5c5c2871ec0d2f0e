// A nine-slice rectangle: corners keep their size, edges stretch one way, the middle both; optionally cut short.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/UiRect.h"

namespace engine {
class DrawList;
class Texture;
}  // namespace engine

namespace engine::ui {

struct SlicedQuad {
    /// Canvas units.
    UiRect rect;
    /// Canvas units taken by the left, bottom, right and top borders; shrunk together when the rectangle is
    /// smaller than they are. All 0 draws one stretched quad.
    glm::vec4 border{0.0f};
    /// Texture coordinates (u0, v0, u1, v1) of the whole picture.
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// The borders in texture coordinates: left, bottom, right, top.
    glm::vec4 uvBorder{0.0f};
    /// Where a fill ends, canvas units: nothing right of x or above y is drawn.
    glm::vec2 cut{1e30f};
    /// Vertex colours: `color` throughout, or blending into `gradientColor` across `gradientSpan` along
    /// `gradientAxis` (0 x, 1 y; -1 none).
    glm::vec4 color{1.0f};
    glm::vec4 gradientColor{1.0f};
    int gradientAxis = -1;
    UiRect gradientSpan;

    void Add(DrawList& list, const Texture* texture) const;
    /// The colour at `p` (canvas units).
    glm::vec4 ColorAt(glm::vec2 p) const;
};

}  // namespace engine::ui
