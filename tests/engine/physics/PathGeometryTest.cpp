/*
 * Checks the outline helpers that turn a list of points into convex polygons: welding of
 * near-duplicate points, signed area and convex decomposition. The decomposition is judged by
 * properties instead of exact pieces: each piece must be convex, counter-clockwise and within the
 * vertex limit, the areas must add up to the outline's, and the number of pieces is capped. A
 * different but valid way of cutting therefore still passes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PathGeometry.h"

using namespace engine;

namespace {

// Twice the signed area of the triangle o, a, b: positive when the path turns left at a, zero when
// the three points are in line.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a strict left turn at each corner, wrapping past the end, so a leftover collinear vertex
// fails too. A failed ASSERT leaves only this helper; the caller's loop goes on.
void ExpectConvexCcw(const std::vector<glm::vec2>& piece) {
    ASSERT_GE(piece.size(), 3u);
    ASSERT_LE(piece.size(), static_cast<std::size_t>(path::kMaxPolygonVertices));
    for (std::size_t i = 0; i < piece.size(); ++i) {
        EXPECT_GT(Cross(piece[i], piece[(i + 1) % piece.size()], piece[(i + 2) % piece.size()]), 0.0f);
    }
}

TEST(PathGeometry, WeldDropsClosePointsAndNonFinite) {
    const std::vector<glm::vec2> in{{0, 0}, {0.004f, 0}, {1, 0}, {NAN, 1}, {1, 1}, {0.001f, 0.003f}};
    const auto out = path::Weld(in, true);
    ASSERT_EQ(out.size(), 3u);  // (0.004, 0) welds to the first, NaN goes, the last welds to the first
    EXPECT_EQ(out[1], glm::vec2(1, 0));
    EXPECT_EQ(out[2], glm::vec2(1, 1));
    // Here (0.001, 0.003) stays although it is close to the first point, because the ends are
    // compared only for a closed path.
    EXPECT_EQ(path::Weld(in, false).size(), 4u) << "an open path keeps its last point";
}

TEST(PathGeometry, SignedAreaTellsTheWinding) {
    const std::vector<glm::vec2> ccw{{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    EXPECT_FLOAT_EQ(path::SignedArea(ccw), 2.0f);
    EXPECT_FLOAT_EQ(path::SignedArea({ccw.rbegin(), ccw.rend()}), -2.0f);
}

// The name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
struct Outline {
    const char* name;
    std::vector<glm::vec2> points;
    int maxPieces;
};

class Decompose : public ::testing::TestWithParam<Outline> {};

TEST_P(Decompose, CoversTheOutlineWithConvexPieces) {
    const Outline& o = GetParam();
    // Both windings must give counter-clockwise pieces, so the input's direction may not matter.
    for (bool reversed : {false, true}) {
        std::vector<glm::vec2> pts = o.points;
        if (reversed) std::reverse(pts.begin(), pts.end());
        const auto pieces = path::DecomposeConvex(pts);
        ASSERT_FALSE(pieces.empty());
        EXPECT_LE(static_cast<int>(pieces.size()), o.maxPieces);
        float area = 0.0f;
        for (const auto& p : pieces) {
            ExpectConvexCcw(p);
            area += path::SignedArea(p);
        }
        // A gap between pieces would lower the sum and an overlap would raise it.
        EXPECT_NEAR(area, std::fabs(path::SignedArea(o.points)), 1e-4f);
    }
}

// Points alternate between radius 2 and 0.8 every 180/tips degrees, which makes each inner point a
// reflex corner.
std::vector<glm::vec2> Star(int tips) {
    std::vector<glm::vec2> p;
    for (int i = 0; i < tips * 2; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(tips);
        const float r = i % 2 == 0 ? 2.0f : 0.8f;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

std::vector<glm::vec2> Circle(int n) {
    std::vector<glm::vec2> p;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({std::cos(a), std::sin(a)});
    }
    return p;
}

std::string OutlineName(const ::testing::TestParamInfo<Outline>& p) {
    return p.param.name;
}

// The caps follow from the shapes: the star splits into five tips and a core, hence 6. Cutting a
// polygon adds two vertices per cut, so three pieces of the circle hold 20 + 4 = 24 = 3 * 8.
// "collinear" fits in one piece only if the points in the middle of its straight edges are
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Outlines, Decompose,
    ::testing::Values(Outline{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
                      Outline{"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 2},
                      Outline{"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 3},
                      Outline{"star", Star(5), 6},
                      // A round rock of 20 points needs at least three 8-gons.
                      Outline{"circle20", Circle(20), 4},
                      Outline{"collinear", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}, 1}),
    OutlineName);

TEST(PathGeometry, DegenerateOutlinesGiveNoPieces) {
    EXPECT_TRUE(path::DecomposeConvex({}).empty());
    EXPECT_TRUE(path::DecomposeConvex({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(path::DecomposeConvex({{0, 0}, {1, 0}, {2, 0}}).empty()) << "no area";
    EXPECT_TRUE(path::DecomposeConvex({{0, 0}, {0.001f, 0}, {0.001f, 0.001f}}).empty()) << "welded away";
}

}  // namespace
