// The map's shapes: outlines within their rectangles, and the kept triangles following what changes on screen.
#include <gtest/gtest.h>

#include "UI/Map/MapShape.h"
#include "UI/Map/WorldMap.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

namespace Tarvo {
namespace {

TEST(MapShapeTest, AnOutlineStaysInsideItsRectangleAndIsTheSameForTheSameSeed) {
    for (std::uint64_t seed : {0u, 1u, 7919u, 126704u}) {
        const std::vector<glm::vec2> outline = WorldMap::Outline(seed);
        ASSERT_GE(outline.size(), 3u);
        float farthest = 0.0f;
        for (glm::vec2 p : outline) {
            // The limit holds per axis, so a point near a corner may lie up to about 1.41 from the
            // centre; the small slack absorbs float rounding.
            EXPECT_LE(std::abs(p.x), 1.0f + 1e-5f) << seed;
            EXPECT_LE(std::abs(p.y), 1.0f + 1e-5f) << seed;
            farthest = std::max(farthest, glm::length(p));
        }
        EXPECT_GT(farthest, 0.8f) << seed << ": it fills its rectangle";
        EXPECT_EQ(outline, WorldMap::Outline(seed));
    }
    EXPECT_NE(WorldMap::Outline(1), WorldMap::Outline(2));
}

TEST(MapShapeTest, TheKeptTrianglesFollowTheColourTheFadeAndTheZoom) {
    engine::Scene scene;
    auto& shape = scene.CreateObject("Shape").AddComponent<MapShape>();
    shape.outline = WorldMap::Outline(3);
    // Without an outline the colours compared below come from the fill.
    shape.outlineWidth = 0.0f;
    const engine::ui::UiRect rect{{0.0f, 0.0f}, {100.0f, 100.0f}};
    // Each call draws into a fresh list and returns a copy of its vertices, so results can be
    // compared after the list is gone. Only the shape lives on between calls, and with it the
    // triangles it keeps.
    const auto draw = [&](float alpha, float scale) {
        engine::DrawList list;
        shape.Draw(list, rect, engine::ui::CanvasTransform{scale}, alpha);
        return list.vertices();
    };
    shape.color = shape.topColor = {1.0f, 0.0f, 0.0f, 1.0f};
    const auto red = draw(1.0f, 1.0f);
    ASSERT_FALSE(red.empty());
    // Nothing has changed since the first draw, so this covers reuse of the kept triangles.
    EXPECT_EQ(draw(1.0f, 1.0f).front().color, red.front().color);
    shape.color = {0.0f, 0.0f, 1.0f, 1.0f};
    EXPECT_NE(draw(1.0f, 1.0f).front().color, red.front().color) << "a new colour is drawn at once";
    // The colour's own alpha is 1, so a fade of 0.5 must give 1 × 0.5 = 0.5.
    EXPECT_FLOAT_EQ(draw(0.5f, 1.0f).front().color.a, 0.5f) << "and a fade";
    // The feather, a pixel wide, follows a zoom that doubles the pixel's size.
    const auto near = draw(1.0f, 1.0f);
    // One pixel covers 1 / 1.0 = 1 unit at the first scale and 1 / 0.5 = 2 units here. The last
    // vertex lies on the feather's outer edge, so it must move 2 - 1 = 1 unit further from the
    // centre.
    const auto far = draw(1.0f, 0.5f);
    const auto fromCentre = [&](const engine::Vertex& v) { return glm::length(glm::vec2(v.position) - rect.center()); };
    EXPECT_NEAR(fromCentre(far.back()) - fromCentre(near.back()), 1.0f, 0.01f);
}

}  // namespace
}  // namespace Tarvo
