#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine::ui {

void Image::Draw(DrawList& list, const UiRect& rect, const CanvasTransform& /*canvas*/, float alpha) const {
    const glm::vec4 c = FinalColor(alpha);
    if (c.a <= 0.0f) return;
    glm::vec2 min = rect.min;
    glm::vec2 max = rect.max;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Radial360 && fill < 1.0f) {
        DrawRadial(list, min, max, c);
        return;
    }
    glm::vec4 uv = sprite.uv;
    if (fillMethod == FillMethod::Horizontal) {
        max.x = min.x + (max.x - min.x) * fill;
        uv.z = uv.x + (uv.z - uv.x) * fill;
    }
    if (max.x > min.x) list.AddRect(min, max, c, sprite.texture.get(), uv);
}

void Image::DrawRadial(DrawList& list, glm::vec2 min, glm::vec2 max, glm::vec4 c) const {
    if (fillAmount <= 0.0f) return;
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    // Angles clockwise from the top; the rim follows the rectangle, so the corners must be among the points.
    const float sweep = 2.0f * std::numbers::pi_v<float> * fillAmount;
    std::vector<float> angles;
    constexpr int kSteps = 32;
    for (int i = 0; i <= kSteps; ++i) angles.push_back(sweep * static_cast<float>(i) / kSteps);
    for (int k = 0; k < 4; ++k) {
        const float corner = std::atan2(half.x, half.y);
        const float a = k == 0 ? corner : k == 1 ? std::numbers::pi_v<float> - corner
                                      : k == 2 ? std::numbers::pi_v<float> + corner
                                               : 2.0f * std::numbers::pi_v<float> - corner;
        if (a < sweep) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    const glm::vec4 uv = sprite.uv;
    auto vertex = [&](glm::vec2 p) {
        const glm::vec2 f = (p - min) / (max - min);
        return Vertex{{p, 0.0f}, {0.0f, 0.0f, -1.0f}, {uv.x + (uv.z - uv.x) * f.x, uv.y + (uv.w - uv.y) * f.y}, c};
    };
    std::vector<Vertex> vertices{vertex(centre)};
    std::vector<std::uint32_t> indices;
    for (float a : angles) {
        const glm::vec2 dir{std::sin(a), std::cos(a)};
        const float t = std::min(std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f,
                                 std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f);
        vertices.push_back(vertex(centre + dir * t));
        const auto n = static_cast<std::uint32_t>(vertices.size() - 1);
        if (n >= 2) indices.insert(indices.end(), {0, n - 1, n});
    }
    list.AddTriangles(vertices, indices, sprite.texture.get());
}

}  // namespace engine::ui
