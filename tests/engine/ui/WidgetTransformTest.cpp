/*
 * Checks that scaling, turning and moving a widget's transform changes both where it is hit and
 * where it is drawn. Rectangle and transform are set on a button, and a point is then looked up
 * through the UI system, which has to return that button's image. The hit tests probe points on
 * either side of the expected edges; the drawing test compares the bounds of the emitted vertices.
 * Points are in canvas units with y up unless passed to the system directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

/// A 1920×1080 window (scale 1) with one 200×100 button whose pivot sits at the canvas centre (960, 540).
struct WidgetTransforms : ::testing::Test {
    Scene scene;
    UiSystem& ui = UiSystem::Of(scene);
    Object& root = scene.CreateObject("Canvas");
    Object& button = scene.CreateObject("Button", &root);
    RectTransform& rect = button.AddComponent<RectTransform>();
    Image& image = button.AddComponent<Image>();
    WidgetTransforms() {
        root.AddComponent<Canvas>();
        ui.SetViewport({1920, 1080});
        // Untransformed, the button therefore covers (860, 490)-(1060, 590), the reference for the
        // points probed below.
        rect.Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    }
    /// Canvas point (y up) as a window pixel (y down).
    bool Hits(glm::vec2 canvas) { return ui.GraphicAt({canvas.x, 1080.0f - canvas.y}) == &image; }
};

struct HitRow {
    const char* what;
    glm::vec2 point;
    bool inside;
};

// Uses non-fatal checks, so one wrong row does not hide the others, and the trace names the row
// that failed.
void ExpectHits(WidgetTransforms& f, std::initializer_list<HitRow> rows) {
    for (const HitRow& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(f.Hits(r.point), r.inside) << r.point.x << ", " << r.point.y;
    }
}

TEST_F(WidgetTransforms, AScaledButtonIsHitOverItsScaledArea) {
    button.transform().SetLocalScale({2.0f, 1.5f, 1.0f});  // 400×150 about the centre
    // The half extents become 200 and 75, so the edges are at x 760 and 1160, y 465 and 615.
    ExpectHits(*this, {{"centre", {960, 540}, true},
                       {"beyond the old right edge", {960 + 180, 540}, true},
                       {"past the new right edge", {960 + 210, 540}, false},
                       {"beyond the old top edge", {960, 540 + 70}, true},
                       {"past the new top edge", {960, 540 + 80}, false},
                       {"new corner, just inside", {960 - 195, 540 - 70}, true}});
}

TEST_F(WidgetTransforms, AShrunkButtonNoLongerCatchesItsOldCorners) {
    button.transform().SetLocalScale(glm::vec3(0.5f));  // 100×50
    // The half extents shrink to 50 and 25: an offset of (90, 40) now misses, while (45, 20) still
    // hits.
    ExpectHits(*this, {{"centre", {960, 540}, true}, {"old corner", {960 + 90, 540 + 40}, false},
                       {"new corner, inside", {960 + 45, 540 + 20}, true}});
}

TEST_F(WidgetTransforms, ARotatedButtonIsHitOverItsTurnedArea) {
    button.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});  // now 100 wide, 200 tall
    ExpectHits(*this, {{"centre", {960, 540}, true},
                       {"up along the turned long side", {960, 540 + 90}, true},
                       {"right, where the unturned button was", {960 + 90, 540}, false},
                       {"right, within the turned short side", {960 + 45, 540}, true}});
    // Replaces the 90° turn rather than adding to it.
    button.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    // At 45° the diagonal (1, 1) runs along the long side and (1, -1) across it.
    ExpectHits(*this, {{"along the long axis", {960 + 60, 540 + 60}, true},
                       {"across it, same distance", {960 + 60, 540 - 60}, false},
                       {"near the unturned corner", {960 + 98, 540 + 48}, false}});
}

TEST_F(WidgetTransforms, TurnAndScaleHappenAboutThePivot) {
    // Changes the pivot alone; the anchor stays at the canvas centre, where Place put it.
    rect.pivot = {0.0f, 0.0f};  // bottom left at the centre: the button covers (960, 540)-(1160, 640)
    rect.anchoredPosition = {0, 0};
    button.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});  // swung round to (760, 440)-(960, 540)
    // The two points mirror each other through the pivot, (+100, +50) against (-100, -50).
    ExpectHits(*this, {{"where it was", {1060, 590}, false}, {"where it swung to", {860, 490}, true}});
}

TEST_F(WidgetTransforms, ChildrenFollowTheirParentsScaleTurnAndOffset) {
    Object& child = scene.CreateObject("Icon", &button);
    child.AddComponent<RectTransform>().Place({1.0f, 0.5f}, {0, 0}, {20, 20});  // inside the right edge: 1040..1060
    auto& icon = child.AddComponent<Image>();
    auto hitsIcon = [&](glm::vec2 p) { return ui.GraphicAt({p.x, 1080.0f - p.y}) == &icon; };
    EXPECT_TRUE(hitsIcon({1050, 540}));
    button.transform().SetLocalScale(glm::vec3(2.0f));
    EXPECT_FALSE(hitsIcon({1050, 540}));
    // At 1125 the icon's own size matters too: had only the edge moved, a 20-unit icon would begin
    // at 1140.
    EXPECT_TRUE(hitsIcon({1125, 540})) << "the edge moved out to 1160 and the icon doubled: 1120..1160";
    button.transform().SetLocalScale(glm::vec3(1.0f));
    button.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // The icon's centre lies 90 units right of the pivot, which a quarter turn carries to 90 above
    // it.
    EXPECT_TRUE(hitsIcon({960, 540 + 90})) << "the right edge turned to the top";
    EXPECT_FALSE(hitsIcon({1050, 540}));
    // The turn is undone first so that the offset is tested alone: 540 - 300 gives the y of 240.
    button.transform().SetLocalEulerAngles(glm::vec3(0.0f));
    button.transform().SetLocalPosition({0.0f, -300.0f, 0.0f});
    EXPECT_TRUE(hitsIcon({1050, 240})) << "a local position offsets the widget and its children, canvas units";
}

TEST_F(WidgetTransforms, AButtonScaledToNothingCatchesNothing) {
    // No width is left to hit, and such a scale cannot be inverted to map a point back into the
    // widget. Even the pivot must miss.
    button.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    EXPECT_FALSE(Hits({960, 540}));
    button.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // a card flip half way: edge-on
    // Restored so that the turn alone accounts for the miss. The edge-on width may not come out as
    // exactly zero in floating point, so a nearly flat widget has to miss as well.
    button.transform().SetLocalScale(glm::vec3(1.0f));
    EXPECT_FALSE(Hits({960, 540}));
}

TEST_F(WidgetTransforms, DrawnCornersFollowTheTurnAndTheCanvasScale) {
    ui.SetViewport({960, 540});  // canvas scale 0.5: the centre is pixel (480, 270)
    button.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    DrawList list;
    ui.Draw(list);
    ASSERT_EQ(list.vertices().size(), 4u);
    // Starts as an inverted box, so the first vertex replaces both corners.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : list.vertices()) {
        lo = glm::min(lo, glm::vec2(v.position));
        hi = glm::max(hi, glm::vec2(v.position));
    }
    // Turned, the button is 100×200 canvas units, or 50×100 pixels at this scale, hence 25 and 50
    // either side of the centre.
    EXPECT_NEAR(lo.x, 480 - 25, 1e-3f);
    EXPECT_NEAR(hi.x, 480 + 25, 1e-3f);
    EXPECT_NEAR(lo.y, 270 - 50, 1e-3f);
    EXPECT_NEAR(hi.y, 270 + 50, 1e-3f);
    EXPECT_NEAR(ui.Layout()[0].scale, 0.5f, 1e-5f);
}

TEST_F(WidgetTransforms, SiblingOrderDecidesWhichOverlappingWidgetIsOnTop) {
    Object& other = scene.CreateObject("Other", &root);
    // Covers exactly the same area as the button, so sibling order alone decides the hit.
    other.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    auto& otherImage = other.AddComponent<Image>();
    // No flip is needed here: the middle row of a 1080-pixel window is 540 from either end.
    auto top = [&] { return ui.GraphicAt({960, 540}); };
    EXPECT_EQ(top(), &otherImage) << "the later sibling is drawn on top";
    button.SetAsLastSibling();
    EXPECT_EQ(top(), &image);
    EXPECT_EQ(button.siblingIndex(), 1);
    button.SetAsFirstSibling();
    EXPECT_EQ(top(), &otherImage);
    button.SetSiblingIndex(99);
    EXPECT_EQ(button.siblingIndex(), 1) << "clamped to the last place";
    // The layout lists graphics in drawing order, so the topmost one is at the back.
    EXPECT_EQ(ui.Layout().back().graphic, &image) << "drawn last";
}

}  // namespace
}  // namespace engine::ui
