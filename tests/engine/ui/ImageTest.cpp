/*
 * Checks the geometry and colours that an Image puts into a DrawList, and the texture used for
 * rounded boxes. The fixture draws one image into a fixed 400 by 200 rectangle, with no window or
 * canvas involved. Tests set public fields on the image, call Draw, then read the list back
 * through Lines, which reduces vertices to distinct grid positions, or ColorNear, which finds a
 * vertex by its place. Since fields are read at draw time, a changed field shows only after
 * another Draw.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"

namespace engine::ui {
namespace {

/// One image drawn straight into a list, canvas units in and out.
struct ImageDrawing : ::testing::Test {
    Scene scene;
    Image& image = scene.CreateObject("Image").AddComponent<Image>();
    DrawList list;
    const UiRect rect{{100, 100}, {500, 300}};  // 400×200

    void Draw() {
        // Clearing first lets a test draw several times and measure only the latest geometry.
        list.Clear();
        image.Draw(list, rect, CanvasTransform{}, 1.0f);
    }
    /// The distinct x (axis 0) or y (axis 1) positions of the drawn vertices, sorted.
    std::vector<float> Lines(int axis) const {
        std::vector<float> out;
        for (const Vertex& v : list.vertices()) out.push_back(v.position[axis]);
        // std::unique merges neighbours only, so the positions must be sorted before near-equal
        // ones are dropped.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end(), [](float a, float b) { return std::abs(a - b) < 1e-3f; }),
                  out.end());
        return out;
    }
    // Returns the colour of the first match in draw order, ignoring z. When nothing matches it
    // records a failure and goes on with a default colour.
    glm::vec4 ColorNear(glm::vec2 p) const {
        for (const Vertex& v : list.vertices()) {
            if (glm::length(glm::vec2(v.position) - p) < 1e-3f) return v.color;
        }
        ADD_FAILURE() << "no vertex at " << p.x << ", " << p.y;
        return {};
    }
};

void ExpectLines(const std::vector<float>& got, const std::vector<float>& want) {
    // A size mismatch leaves this helper at once, which keeps got[i] below in range; the calling
    // test itself carries on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << "line " << i;
}

TEST_F(ImageDrawing, NineSliceKeepsTheCornersAndStretchesTheMiddle) {
    image.sprite.texture = std::make_shared<Texture>(ImageRgba{64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255)});
    // The order is left, bottom, right, top. Doubled by borderScale they become 20, 16, 40 and 8
    // units, which puts the inner lines at x 120 and 460 and at y 116 and 292.
    image.border = {10, 8, 20, 4};  // texels
    image.borderScale = 2.0f;
    Draw();
    ExpectLines(Lines(0), {100, 120, 460, 500});
    ExpectLines(Lines(1), {100, 116, 292, 300});
    EXPECT_EQ(list.indices().size(), 9u * 6u);
    // The corner quad maps to the corner texels: u runs 0 .. 10/64 across the first 20 canvas units.
    for (const Vertex& v : list.vertices()) {
        if (std::abs(v.position.x - 120) < 1e-3f) {
            EXPECT_NEAR(v.uv.x, 10.0f / 64.0f, 1e-5f);
        }
        // The top border is 4 of 32 texels, so its inner line sits at v = 0.875. The border scale
        // changes positions but not texture coordinates.
        if (std::abs(v.position.y - 292) < 1e-3f) {
            EXPECT_NEAR(v.uv.y, 1.0f - 4.0f / 32.0f, 1e-5f);
        }
    }
}

TEST_F(ImageDrawing, BordersWiderThanTheRectangleShrinkTogether) {
    image.cornerRadius = 160.0f;  // 2 × 165 of border across 200 units of height
    Draw();
    const std::vector<float> ys = Lines(1);
    ASSERT_EQ(ys.size(), 3u) << "the two inner lines meet in the middle";
    // The two borders of 165 are scaled by 200 / 330 to 100 each, so both inner lines fall on y =
    // 200 and Lines merges them.
    EXPECT_NEAR(ys[1], 200.0f, 1e-3f);
}

TEST_F(ImageDrawing, FillsCutTheShapeAcrossTheirAxis) {
    struct Row {
        FillMethod method;
        float amount;
        float cornerRadius;
        int axis;
        // Highest coordinate expected along `axis`; a quarter of 400 gives 100 + 100 = 200. A fill
        // of 0.05 with rounded corners ends at 120, inside the corner slice, so the cut has to
        // work within a border too.
        float lastLine;
    };
    for (const Row& r : {Row{FillMethod::Horizontal, 0.25f, 0.0f, 0, 200.0f}, Row{FillMethod::Vertical, 0.5f, 0.0f, 1, 200.0f},
                         Row{FillMethod::Horizontal, 0.05f, 32.0f, 0, 120.0f}, Row{FillMethod::Horizontal, 1.0f, 32.0f, 0, 500.0f},
                         Row{FillMethod::Vertical, 0.0f, 0.0f, 1, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(r.method) * 100 + r.amount * 10);
        image.fillMethod = r.method;
        image.fillAmount = r.amount;
        image.cornerRadius = r.cornerRadius;
        Draw();
        if (r.amount == 0.0f) {
            EXPECT_TRUE(list.indices().empty()) << "an empty fill draws nothing";
            // Skips the checks below, because Lines could be empty here and back() on an empty
            // vector is undefined.
            continue;
        }
        EXPECT_NEAR(Lines(r.axis).back(), r.lastLine, 1e-3f);
        EXPECT_NEAR(Lines(1 - r.axis).back(), r.axis == 0 ? 300.0f : 500.0f, 1e-3f) << "the other axis is whole";
    }
}

TEST_F(ImageDrawing, PreserveAspectCentresTheSpriteInsideTheRectangle) {
    image.sprite.texture = std::make_shared<Texture>(ImageRgba{100, 100, std::vector<std::uint8_t>(100 * 100 * 4, 255)});
    image.preserveAspect = true;
    // The square sprite is limited by the height of 200, so it becomes 200 wide and leaves 100
    // free on either side.
    Draw();
    ExpectLines(Lines(0), {200, 400});
    ExpectLines(Lines(1), {100, 300});
}

TEST_F(ImageDrawing, AGradientRunsFromTheColourToTheGradientColour) {
    image.color = {1, 0, 0, 1};
    image.gradientColor = {0, 0, 1, 0.5f};
    image.gradient = GradientDirection::Vertical;
    // The tint multiplies both ends of the gradient, so the alphas become 1 * 0.5 = 0.5 and 0.5 *
    // 0.5 = 0.25.
    image.tint = {1, 1, 1, 0.5f};
    Draw();
    EXPECT_EQ(ColorNear({100, 100}), glm::vec4(1, 0, 0, 0.5f)) << "bottom: the colour, tinted";
    EXPECT_EQ(ColorNear({500, 300}), glm::vec4(0, 0, 1, 0.25f)) << "top: the gradient colour";
    image.gradient = GradientDirection::Horizontal;
    image.cornerRadius = 20.0f;
    Draw();
    // A radius of 20 gives a border of 20.625 units. Red at that line is 1 - 20.625 / 400, about
    // 0.948, so the colour follows the position and not the slice index.
    const glm::vec4 inner = ColorNear({100 + 20.0f * 33 / 32, 100});
    EXPECT_NEAR(inner.r, 1.0f - 20.0f * 33 / 32 / 400.0f, 1e-4f) << "inner lines of a rounded box take their share";
}

TEST_F(ImageDrawing, AShadowDrawsFirstUnderTheImageOffsetAndSoftened) {
    image.shadowColor = {0, 0, 0, 0.5f};
    image.shadowOffset = {0, -10};
    image.shadowSoftness = 16;
    Draw();
    ASSERT_EQ(list.commands().size(), 2u) << "shadow, then the image";
    ASSERT_FALSE(list.vertices().empty());
    // The offset moves the lower left corner to (100, 90), and the softness of 16 pushes it
    // outwards to (84, 74). Being the first vertex also proves that the shadow comes before the
    // image.
    EXPECT_EQ(list.vertices().front().position, glm::vec3(84, 74, 0));
    EXPECT_EQ(list.vertices().front().color, glm::vec4(0, 0, 0, 0.5f));
}

TEST(RoundedBox, OpaqueInsideClearOutsideAndRoundAtTheCorners) {
    const auto box = Texture::RoundedBox(32, 1.0f);
    ASSERT_EQ(box->width(), 68);
    // Pixels are four bytes each in rows of 68, with alpha as the last byte.
    auto alpha = [&](int x, int y) { return box->image().pixels[(static_cast<std::size_t>(y) * 68 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(34, 34), 255);
    EXPECT_LT(alpha(0, 34), 64) << "only the anti-aliased fringe reaches the border texel";
    EXPECT_EQ(alpha(34, 2), 255) << "the straight edge is sharp";
    // Measured from the centre at 34, this texel is about 43 away, well beyond the radius of 32,
    // while (12, 12) below is about 30 away and so inside.
    EXPECT_EQ(alpha(3, 3), 0) << "cut off by the round corner";
    EXPECT_EQ(alpha(12, 12), 255);
}

}  // namespace
}  // namespace engine::ui
