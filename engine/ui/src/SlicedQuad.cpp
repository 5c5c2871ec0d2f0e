/*
 * Cuts a rectangle into a grid and adds it to a draw list as coloured, textured triangles. Add
 * asks AxisLines for the grid lines of x and y separately, then ColorAt for the colour of each
 * crossing. Borders that are too large and a cut that ends the shape early are settled per axis,
 * so the triangle loop just skips cells that have no area.
 */
#include "SlicedQuad.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "engine/render/DrawList.h"

namespace engine::ui {

namespace {

/// The grid lines of one axis and their texture coordinates, cut at `cut` (lines past it move onto it).
struct Lines {
    std::array<float, 4> at{};
    std::array<float, 4> uv{};
};

Lines AxisLines(float lo, float hi, float borderLo, float borderHi, float uvLo, float uvHi, float uvBorderLo,
                float uvBorderHi, float cut) {
    // Borders that do not fit shrink in proportion, as a small button with a big corner must.
    const float room = hi - lo;
    const float borders = borderLo + borderHi;
    // Borders of 20 and 20 in a room of 30 shrink by 0.75 to 15 each; their texture share stays
    // whole, so the corner is squeezed, not cropped.
    const float shrink = borders > room && borders > 0.0f ? room / borders : 1.0f;
    Lines lines{{lo, lo + borderLo * shrink, hi - borderHi * shrink, hi},
                {uvLo, uvLo + uvBorderLo, uvHi - uvBorderHi, uvHi}};
    if (cut >= hi) return lines;
    // A cut below the low edge collapses the lines onto it, and Add then draws nothing.
    cut = std::max(cut, lo);
    for (std::size_t i = 1; i < 4; ++i) {
        if (lines.at[i] <= cut) continue;
        const float span = lines.at[i] - lines.at[i - 1];
        const float f = span > 0.0f ? (cut - lines.at[i - 1]) / span : 0.0f;
        const float uvCut = lines.uv[i - 1] + (lines.uv[i] - lines.uv[i - 1]) * f;
        for (std::size_t k = i; k < 4; ++k) {
            lines.at[k] = cut;
            lines.uv[k] = uvCut;
        }
        break;
    }
    return lines;
}

}  // namespace

glm::vec4 SlicedQuad::ColorAt(glm::vec2 p) const {
    if (gradientAxis < 0) return color;
    const float lo = gradientSpan.min[gradientAxis];
    const float span = gradientSpan.max[gradientAxis] - lo;
    // An empty span would divide by zero, so it takes the plain colour.
    const float t = span > 0.0f ? std::clamp((p[gradientAxis] - lo) / span, 0.0f, 1.0f) : 0.0f;
    return glm::mix(color, gradientColor, t);
}

void SlicedQuad::Add(DrawList& list, const Texture* texture) const {
    const Lines xs = AxisLines(rect.min.x, rect.max.x, border.x, border.z, uv.x, uv.z, uvBorder.x, uvBorder.z, cut.x);
    const Lines ys = AxisLines(rect.min.y, rect.max.y, border.y, border.w, uv.y, uv.w, uvBorder.y, uvBorder.w, cut.y);
    if (xs.at[3] <= xs.at[0] || ys.at[3] <= ys.at[0]) return;
    const bool plain = border == glm::vec4(0.0f);
    const std::size_t n = plain ? 2 : 4;
    const std::size_t step = plain ? 3 : 1;  // a plain quad uses only the outer lines
    // On the stack: panels and buttons draw hundreds of these a frame.
    std::array<Vertex, 16> vertices;
    // Nine cells of two triangles need 9 * 6 = 54 indices.
    std::array<std::uint32_t, 54> indices;
    std::size_t indexCount = 0;
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec2 p{xs.at[i * step], ys.at[j * step]};
            vertices[j * n + i] = {{p, 0.0f}, {0.0f, 0.0f, -1.0f}, {xs.uv[i * step], ys.uv[j * step]}, ColorAt(p)};
        }
    }
    for (std::uint32_t j = 0; j + 1 < n; ++j) {
        for (std::uint32_t i = 0; i + 1 < n; ++i) {
            const auto a = static_cast<std::uint32_t>(j * n + i);
            const auto b = a + 1;
            const auto c = static_cast<std::uint32_t>(a + n + 1);
            const auto d = static_cast<std::uint32_t>(a + n);
            if (xs.at[i * step + step] <= xs.at[i * step] || ys.at[j * step + step] <= ys.at[j * step]) continue;
            // a is lower left and b, c, d follow anticlockwise; both triangles wind clockwise with
            // y up.
            for (std::uint32_t k : {a, d, c, a, c, b}) indices[indexCount++] = k;
        }
    }
    list.AddTriangles(std::span(vertices.data(), n * n), std::span(indices.data(), indexCount), texture);
}

}  // namespace engine::ui
