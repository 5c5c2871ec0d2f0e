/*
 * Turns an outline into soft-edged coloured triangles, built from rings that each join two loops
 * of equal length. Build lays them back to front: shadow, fill, rim, then a fade one pixel wide.
 * Draw keeps the triangles between calls and builds them again only when the key no longer
 * matches. Loops are widened and narrowed by moving corners along the line to the centre, so an
 * outline has to surround its centre without folding back as seen from there.
 */
#include "UI/Map/MapShape.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace Tarvo {

namespace {

/// The feather is rebuilt only when the zoom has changed the pixel's size by more than this share: a few tenths
/// of a pixel of softness do not show, and the map eases its zoom over many frames.
constexpr float kPixelTolerance = 0.15f;

/// Each corner moved `by` canvas units away from the centre (inward when negative), never past it.
std::vector<glm::vec2> Offset(const std::vector<glm::vec2>& loop, glm::vec2 centre, float by) {
    std::vector<glm::vec2> out;
    out.reserve(loop.size());
    for (glm::vec2 p : loop) {
        // A corner 10 units out moved by -3 is scaled by 0.7; moved by -12 the factor stops at 0
        // and it lands on the centre. A corner already there has no direction, and dividing by its
        // length would blow up.
        const glm::vec2 d = p - centre;
        const float length = glm::length(d);
        out.push_back(length > 1e-4f ? centre + d * std::max(0.0f, (length + by) / length) : centre);
    }
    return out;
}

// Keeps the colour and drops only the alpha, so a fade towards it does not darken on the way.
glm::vec4 Clear(glm::vec4 c) { return {c.r, c.g, c.b, 0.0f}; }

}  // namespace

// Not symmetric: the tolerance is a share of the right-hand key's pixel, which in Draw is the key
// last built. A built pixel of 1.0 accepts 0.85 to 1.15, and since the key is replaced only on a
// rebuild, small zoom steps cannot add up unnoticed.
bool MapShape::Key::operator==(const Key& other) const {
    return rect == other.rect && alpha == other.alpha && color == other.color && tint == other.tint &&
           std::abs(pixel - other.pixel) <= kPixelTolerance * other.pixel;
}

// The four lists need the same length, as one index walks them all. With n = 4 and an empty
// buffer, i = 3 wraps to j = 0 and gives triangles 3, 7, 4 and 3, 4, 0. If the inner loop is the
// centre repeated, the second triangle of each pair has no area and the ring becomes a fan.
void MapShape::Ring(const std::vector<glm::vec2>& inner, const std::vector<glm::vec4>& innerColor,
                    const std::vector<glm::vec2>& outer, const std::vector<glm::vec4>& outerColor) const {
    const auto n = static_cast<std::uint32_t>(outer.size());
    const auto first = static_cast<std::uint32_t>(m_vertices.size());
    const auto at = [](glm::vec2 p, glm::vec4 c) { return engine::Vertex{{p, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.5f, 0.5f}, c}; };
    for (std::uint32_t i = 0; i < n; ++i) m_vertices.push_back(at(inner[i], innerColor[i]));
    for (std::uint32_t i = 0; i < n; ++i) m_vertices.push_back(at(outer[i], outerColor[i]));
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t j = (i + 1) % n;
        m_indices.insert(m_indices.end(), {first + i, first + n + i, first + n + j, first + i, first + n + j, first + j});
    }
}

void MapShape::Draw(engine::DrawList& list, const engine::ui::UiRect& rect, const engine::ui::CanvasTransform& canvas,
                    float alpha) const {
    if (outline.size() < 3) return;
    // One screen pixel in canvas units: a canvas scale of 2 gives 0.5. The floor keeps a scale of
    // zero from dividing by zero.
    const Key key{rect, alpha, color, tint, 1.0f / std::max(canvas.scale, 1e-3f)};
    if (!m_key || !(key == *m_key)) {
        Build(rect, alpha, key.pixel);
        m_key = key;
    }
    list.AddTriangles(m_vertices, m_indices, nullptr);
}

void MapShape::Build(const engine::ui::UiRect& rect, float alpha, float pixel) const {
    m_vertices.clear();
    m_indices.clear();
    const glm::vec2 centre = rect.center();
    const glm::vec2 half = rect.size() * 0.5f;
    std::vector<glm::vec2> edge;
    edge.reserve(outline.size());
    // Outline points are in half-sizes of the rect, so (1, 1) is its max corner and (0, 0) its
    // centre.
    for (glm::vec2 p : outline) edge.push_back(centre + p * half);
    const std::size_t n = edge.size();
    const auto uniform = [n](glm::vec4 c) { return std::vector<glm::vec4>(n, c); };

    if (shadowColor.a > 0.0f) {
        glm::vec4 shadow = shadowColor * tint;
        shadow.a *= alpha;
        std::vector<glm::vec2> moved;
        for (glm::vec2 p : edge) moved.push_back(p + shadowOffset);
        const glm::vec2 movedCentre = centre + shadowOffset;
        // Solid to just inside the edge, then fading out over a soft band as wide as the offset.
        const float soft = std::max(glm::length(shadowOffset), 2.0f * pixel);
        const std::vector<glm::vec2> inner = Offset(moved, movedCentre, -0.5f * soft);
        Ring(std::vector<glm::vec2>(n, movedCentre), uniform(shadow), inner, uniform(shadow));
        Ring(inner, uniform(shadow), Offset(moved, movedCentre, 0.5f * soft), uniform(Clear(shadow)));
    }

    const glm::vec4 bottom = FinalColor(alpha);
    glm::vec4 top = topColor * tint;
    top.a *= alpha;
    const float height = std::max(rect.size().y, 1e-3f);
    // Colours each corner by its height in the rect: 25 units up a rect 100 tall is a quarter of
    // the way from bottom to top.
    const auto graded = [&](const std::vector<glm::vec2>& loop) {
        std::vector<glm::vec4> colors;
        colors.reserve(loop.size());
        for (glm::vec2 p : loop) colors.push_back(glm::mix(bottom, top, std::clamp((p.y - rect.min.y) / height, 0.0f, 1.0f)));
        return colors;
    };
    glm::vec4 rim = outlineColor * tint;
    rim.a *= alpha;
    const bool rimmed = outlineWidth > 0.0f;
    // The rim is taken out of the fill, not added around it, so the shape keeps its size whatever
    // the outline width.
    const std::vector<glm::vec2> fillEdge = rimmed ? Offset(edge, centre, -outlineWidth) : edge;
    // The centre lies at half height, so it takes the even mix to agree with the graded corners.
    Ring(std::vector<glm::vec2>(n, centre), uniform(glm::mix(bottom, top, 0.5f)), fillEdge, graded(fillEdge));
    if (rimmed) Ring(fillEdge, uniform(rim), edge, uniform(rim));
    const std::vector<glm::vec4> edgeColors = rimmed ? uniform(rim) : graded(edge);
    std::vector<glm::vec4> clear;
    clear.reserve(n);
    for (glm::vec4 c : edgeColors) clear.push_back(Clear(c));
    // Starts with the colours already on the edge, so the fade joins the shape without a seam.
    Ring(edge, edgeColors, Offset(edge, centre, pixel), clear);
}

}  // namespace Tarvo
