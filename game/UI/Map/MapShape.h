// MapShape: a flat, outlined blob of the world map (a territory, a continent), drawn as triangles so it stays
// sharp at every zoom.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Vertex.h"
#include "engine/ui/Graphic.h"

namespace Tarvo {

/// Fills its rectangle's `outline`, graded from `color` at the bottom to `topColor` at the top, rims it with
/// `outlineColor` and lays a soft shadow under it. The edge is feathered over about a pixel so it reads smooth
/// without multisampling. The triangles are kept between frames and made again only when the rectangle, the colour,
/// the fade or (noticeably) the zoom changes; the other fields are read when the shape is first drawn.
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

private:
    /// What the kept triangles were made for; `pixel` is canvas units per screen pixel.
    struct Key {
        engine::ui::UiRect rect;
        float alpha = 1.0f;
        glm::vec4 color{1.0f};
        glm::vec4 tint{1.0f};
        float pixel = 1.0f;
        bool operator==(const Key& other) const;
    };
    void Build(const engine::ui::UiRect& rect, float alpha, float pixel) const;
    /// A band between two loops of the same length (inner i joins outer i); a fan when `inner` is all the centre.
    void Ring(const std::vector<glm::vec2>& inner, const std::vector<glm::vec4>& innerColor,
              const std::vector<glm::vec2>& outer, const std::vector<glm::vec4>& outerColor) const;

    mutable std::optional<Key> m_key;
    mutable std::vector<engine::Vertex> m_vertices;
    mutable std::vector<std::uint32_t> m_indices;
};

}  // namespace Tarvo
