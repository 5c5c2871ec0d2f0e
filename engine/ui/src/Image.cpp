/*
 * Turns an image's settings into triangles: an optional soft shadow first, then the picture. Draw
 * fits the rectangle to the sprite's proportions, and Shape packs colours, borders, gradient and
 * straight fills into a SlicedQuad, which normally adds itself to the draw list. A partial radial
 * fill instead goes to DrawRadial, which takes just the rectangle and the gradient colours from
 * that quad. With no sprite, a corner radius brings in a generated box texture that images share.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "SlicedQuad.h"
#include "engine/render/DrawList.h"

namespace engine::ui {

namespace {

// Texels of corner radius in the shared rounded box; more keeps big corners smooth.
constexpr int kCornerTexels = 32;
constexpr int kShadowTexels = 16;

const std::shared_ptr<Texture>& Corner() {
    static const std::shared_ptr<Texture> box = Texture::RoundedBox(kCornerTexels, 1.0f);
    return box;
}

/// A box whose soft edge is as wide as its corner is round: its edge runs through the middle of its border, so
/// on screen the border is twice the softness.
const std::shared_ptr<Texture>& SoftBox() {
    static const std::shared_ptr<Texture> box = Texture::RoundedBox(kShadowTexels, static_cast<float>(kShadowTexels));
    return box;
}

/// The share of a box texture's side that one border takes.
float BorderShare(const Texture& box) {
    return (static_cast<float>(box.width()) * 0.5f - 1.0f) / static_cast<float>(box.width());
}

glm::vec4 Faded(glm::vec4 c, glm::vec4 tint, float alpha) {
    c *= tint;
    c.a *= alpha;
    return c;
}

}  // namespace

UiRect Image::Fitted(const UiRect& rect) const {
    if (!preserveAspect || !sprite.texture) return rect;
    const glm::vec2 pixels = sprite.worldSize();
    const glm::vec2 room = rect.size();
    if (pixels.x <= 0.0f || pixels.y <= 0.0f || room.x <= 0.0f || room.y <= 0.0f) return rect;
    // The smaller ratio keeps the whole picture inside: 50x50 in 200x100 gives min(4, 2) = 2, a
    // centred 100x100.
    const float scale = std::min(room.x / pixels.x, room.y / pixels.y);
    const glm::vec2 half = pixels * scale * 0.5f;
    return {rect.center() - half, rect.center() + half};
}

void Image::Draw(DrawList& list, const UiRect& rect, const CanvasTransform& /*canvas*/, float alpha) const {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    const UiRect area = Fitted(rect);
    if (shadowColor.a > 0.0f && fill > 0.0f) DrawShadow(list, area, alpha);
    // The shadow is already drawn by now, so a fully clear image can still cast one. A visible
    // gradient end also keeps a clear base colour from stopping the draw.
    if (FinalColor(alpha).a <= 0.0f && (gradient == GradientDirection::None || gradientColor.a * alpha <= 0.0f)) return;
    const SlicedQuad quad = Shape(area, alpha);
    if (fillMethod == FillMethod::Radial360 && fill < 1.0f) {
        DrawRadial(list, quad);
        return;
    }
    quad.Add(list, !sprite.texture && cornerRadius > 0.0f ? Corner().get() : sprite.texture.get());
}

SlicedQuad Image::Shape(const UiRect& area, float alpha) const {
    SlicedQuad quad;
    quad.rect = area;
    quad.uv = sprite.uv;
    quad.color = Faded(color, tint, alpha);
    quad.gradientColor = Faded(gradientColor, tint, alpha);
    quad.gradientAxis = gradient == GradientDirection::None ? -1 : gradient == GradientDirection::Horizontal ? 0 : 1;
    // The gradient spans the full area, so a partial fill reveals part of it instead of squeezing
    // it.
    quad.gradientSpan = area;
    if (sprite.texture && border != glm::vec4(0.0f)) {
        const glm::vec2 size{static_cast<float>(sprite.texture->width()), static_cast<float>(sprite.texture->height())};
        quad.border = border * borderScale;
        quad.uvBorder = border / glm::vec4(size, size);
    } else if (!sprite.texture && cornerRadius > 0.0f) {
        const float share = BorderShare(*Corner());
        // The box's edge sits a texel in from its border; the screen border grows by as much.
        quad.border = glm::vec4(cornerRadius * (kCornerTexels + 1.0f) / kCornerTexels);
        quad.uv = {0.0f, 0.0f, 1.0f, 1.0f};
        quad.uvBorder = glm::vec4(share);
    }
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    // The cut stays far out of reach unless a straight fill sets it: min 100, width 200 and fill
    // 0.25 put it at 150.
    if (fillMethod == FillMethod::Horizontal) quad.cut.x = area.min.x + area.size().x * fill;
    if (fillMethod == FillMethod::Vertical) quad.cut.y = area.min.y + area.size().y * fill;
    return quad;
}

void Image::DrawShadow(DrawList& list, const UiRect& rect, float alpha) const {
    const float soft = std::max(1.0f, shadowSoftness);
    SlicedQuad quad;
    // Growing by soft with borders twice as wide lays the middle of the fade on the offset
    // rectangle's edge: softness 6 gives borders of 12, half of it outside.
    quad.rect = {rect.min + shadowOffset - soft, rect.max + shadowOffset + soft};
    quad.border = glm::vec4(2.0f * soft);
    quad.uvBorder = glm::vec4(BorderShare(*SoftBox()));
    quad.color = shadowColor;
    quad.color.a *= alpha * tint.a;
    quad.Add(list, SoftBox().get());
}

// Builds a triangle fan from the centre to points on the rim. Draw calls it when the fill is below
// 1, so the sweep stays short of a full turn.
void Image::DrawRadial(DrawList& list, const SlicedQuad& quad) const {
    if (fillAmount <= 0.0f) return;
    const UiRect& rect = quad.rect;
    const glm::vec2 min = rect.min;
    const glm::vec2 max = rect.max;
    const glm::vec2 centre = rect.center();
    const glm::vec2 half = rect.size() * 0.5f;
    // Angles clockwise from the top; the rim follows the rectangle, so the corners must be among the points.
    const float sweep = 2.0f * std::numbers::pi_v<float> * fillAmount;
    std::vector<float> angles;
    constexpr int kSteps = 32;
    for (int i = 0; i <= kSteps; ++i) angles.push_back(sweep * static_cast<float>(i) / kSteps);
    for (int k = 0; k < 4; ++k) {
        // Angle from the top to the upper right corner, pi/4 for a square; the other three corners
        // mirror it.
        const float corner = std::atan2(half.x, half.y);
        const float a = k == 0 ? corner : k == 1 ? std::numbers::pi_v<float> - corner
                                      : k == 2 ? std::numbers::pi_v<float> + corner
                                               : 2.0f * std::numbers::pi_v<float> - corner;
        if (a < sweep) angles.push_back(a);
    }
    // Corners were appended last, and the fan joins neighbours, so the angles must be in order.
    std::sort(angles.begin(), angles.end());
    const glm::vec4 uv = sprite.uv;  // corners and borders play no part in a sweep
    auto vertex = [&](glm::vec2 p) {
        const glm::vec2 f = (p - min) / (max - min);
        return Vertex{{p, 0.0f}, {0.0f, 0.0f, -1.0f}, {uv.x + (uv.z - uv.x) * f.x, uv.y + (uv.w - uv.y) * f.y},
                      quad.ColorAt(p)};
    };
    std::vector<Vertex> vertices{vertex(centre)};
    std::vector<std::uint32_t> indices;
    for (float a : angles) {
        const glm::vec2 dir{std::sin(a), std::cos(a)};
        // Distance to whichever edge the ray meets first. Near-zero components get 1e9 so that
        // they lose: straight up in a 100x40 box gives min(1e9, 20) = 20.
        const float t = std::min(std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f,
                                 std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f);
        vertices.push_back(vertex(centre + dir * t));
        const auto n = static_cast<std::uint32_t>(vertices.size() - 1);
        // Vertex 0 is the centre, so the first rim point has no neighbour to form a triangle with.
        if (n >= 2) indices.insert(indices.end(), {0, n - 1, n});
    }
    list.AddTriangles(vertices, indices, sprite.texture.get());
}

}  // namespace engine::ui
