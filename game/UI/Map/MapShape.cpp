#include "UI/Map/MapShape.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/DrawList.h"

namespace Tarvo {

namespace {

engine::Vertex At(glm::vec2 p, glm::vec4 color) { return {{p, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.5f, 0.5f}, color}; }

/// A ring between two loops of the same length (inner i joins outer i), or a fan when `inner` is the centre.
void Ring(engine::DrawList& list, const std::vector<glm::vec2>& inner, const std::vector<glm::vec4>& innerColor,
          const std::vector<glm::vec2>& outer, const std::vector<glm::vec4>& outerColor) {
    const auto n = static_cast<std::uint32_t>(outer.size());
    std::vector<engine::Vertex> vertices;
    vertices.reserve(2 * n);
    for (std::uint32_t i = 0; i < n; ++i) vertices.push_back(At(inner[i], innerColor[i]));
    for (std::uint32_t i = 0; i < n; ++i) vertices.push_back(At(outer[i], outerColor[i]));
    std::vector<std::uint32_t> indices;
    indices.reserve(6 * n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t j = (i + 1) % n;
        indices.insert(indices.end(), {i, n + i, n + j, i, n + j, j});
    }
    list.AddTriangles(vertices, indices, nullptr);
}

/// Each corner moved `by` canvas units away from the centre (inward when negative), never past it.
std::vector<glm::vec2> Offset(const std::vector<glm::vec2>& loop, glm::vec2 centre, float by) {
    std::vector<glm::vec2> out;
    out.reserve(loop.size());
    for (glm::vec2 p : loop) {
        const glm::vec2 d = p - centre;
        const float length = glm::length(d);
        out.push_back(length > 1e-4f ? centre + d * std::max(0.0f, (length + by) / length) : centre);
    }
    return out;
}

}  // namespace

void MapShape::Draw(engine::DrawList& list, const engine::ui::UiRect& rect, const engine::ui::CanvasTransform& canvas,
                    float alpha) const {
    if (outline.size() < 3) return;
    const glm::vec2 centre = rect.center();
    const glm::vec2 half = rect.size() * 0.5f;
    std::vector<glm::vec2> edge;
    edge.reserve(outline.size());
    for (glm::vec2 p : outline) edge.push_back(centre + p * half);
    const float pixel = 1.0f / std::max(canvas.scale, 1e-3f);
    const std::size_t n = edge.size();
    const std::vector<glm::vec2> centres(n, centre);
    const auto uniform = [n](glm::vec4 c) { return std::vector<glm::vec4>(n, c); };
    const auto faded = [](glm::vec4 c) { return glm::vec4(c.r, c.g, c.b, 0.0f); };

    if (shadowColor.a > 0.0f) {
        glm::vec4 shadow = shadowColor * tint;
        shadow.a *= alpha;
        std::vector<glm::vec2> moved;
        for (glm::vec2 p : edge) moved.push_back(p + shadowOffset);
        const glm::vec2 movedCentre = centre + shadowOffset;
        // Solid to just inside the edge, then fading out over a soft band as wide as the offset.
        const float soft = std::max(glm::length(shadowOffset), 2.0f * pixel);
        const std::vector<glm::vec2> inner = Offset(moved, movedCentre, -0.5f * soft);
        Ring(list, std::vector<glm::vec2>(n, movedCentre), uniform(shadow), inner, uniform(shadow));
        Ring(list, inner, uniform(shadow), Offset(moved, movedCentre, 0.5f * soft), uniform(faded(shadow)));
    }

    const glm::vec4 bottom = FinalColor(alpha);
    glm::vec4 top = topColor * tint;
    top.a *= alpha;
    const float height = std::max(rect.size().y, 1e-3f);
    const auto graded = [&](const std::vector<glm::vec2>& loop) {
        std::vector<glm::vec4> colors;
        for (glm::vec2 p : loop) colors.push_back(glm::mix(bottom, top, std::clamp((p.y - rect.min.y) / height, 0.0f, 1.0f)));
        return colors;
    };
    const glm::vec4 centreColor = glm::mix(bottom, top, 0.5f);
    glm::vec4 rim = outlineColor * tint;
    rim.a *= alpha;
    const bool rimmed = outlineWidth > 0.0f;
    const std::vector<glm::vec2> fillEdge = rimmed ? Offset(edge, centre, -outlineWidth) : edge;
    Ring(list, centres, uniform(centreColor), fillEdge, graded(fillEdge));
    if (rimmed) Ring(list, fillEdge, uniform(rim), edge, uniform(rim));
    const std::vector<glm::vec4> edgeColors = rimmed ? uniform(rim) : graded(edge);
    std::vector<glm::vec4> clear;
    for (glm::vec4 c : edgeColors) clear.push_back(faded(c));
    Ring(list, edge, edgeColors, Offset(edge, centre, pixel), clear);
}

}  // namespace Tarvo
