/*
 * Checks how UI rectangles are worked out, from a single RectTransform through canvas scaling to
 * layout groups and grids. The first tests call the maths directly with a given parent rectangle
 * or window size, while the later ones build a small scene and let UiSystem::Layout fill in the
 * rectangles that rect() returns. Settings take effect at the next Layout, so tests that change
 * something afterwards call it again before reading. Coordinates are canvas units with y pointing
 * up, so "top" means the larger y.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST(RectTransformMaths, AnchorsPivotPositionAndSize) {
    const UiRect parent{{0, 0}, {1920, 1080}};
    struct Row {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        glm::vec2 min, max;
    };
    // Size is the anchor span plus `size`, and the pivot is placed at its anchor point plus
    // `position`. For the strip across the top, the width is 1920 + 0 and the height 0 + 120; its
    // pivot lies on the upper edge at 1080 - 10 = 1070, so it reaches down to 950.
    const Row rows[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490}, {1060, 590}},
        {"top right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {520, 420}, {1360, 620}, {1880, 1040}},
        {"bottom left, pivot centred", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {200, 200}, {0, 0}, {200, 200}},
        {"stretched with an inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20}, {1900, 1060}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 120}, {0, 950}, {1920, 1070}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Scene scene;
        auto& rt = scene.CreateObject("W").AddComponent<RectTransform>();
        rt.anchorMin = r.anchorMin;
        rt.anchorMax = r.anchorMax;
        rt.pivot = r.pivot;
        rt.anchoredPosition = r.position;
        rt.sizeDelta = r.size;
        ExpectRect(rt.Compute(parent), r.min, r.max);
    }
}

TEST(CanvasScaling, MatchesHeightSoWiderAndNarrowerScreensChangeTheWidth) {
    Scene scene;
    auto& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    struct Row {
        glm::vec2 window;
        float scale;
        glm::vec2 size;
    };
    // With the default height matching, the canvas stays 1080 high. A 1024 by 768 window gives the
    // scale 768 / 1080, and 1024 divided by that is a width of 1440.
    for (const Row& r : {Row{{1920, 1080}, 1.0f, {1920, 1080}}, Row{{1280, 720}, 2.0f / 3.0f, {1920, 1080}},
                         Row{{1024, 768}, 768.0f / 1080.0f, {1440, 1080}}, Row{{2340, 1080}, 1.0f, {2340, 1080}}}) {
        EXPECT_NEAR(canvas.ScaleFactor(r.window), r.scale, 1e-5f);
        EXPECT_NEAR(canvas.Size(r.window).x, r.size.x, 0.05f);
        EXPECT_NEAR(canvas.Size(r.window).y, r.size.y, 0.05f);
    }
    // Now the scale is 1024 / 1920, so the height becomes 768 * 1920 / 1024 = 1440.
    canvas.matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(canvas.Size({1024, 768}).y, 1440.0f, 0.05f) << "matching width keeps 1920 across instead";
}

/// A canvas with one corner panel, laid out under a 16:9 and a 4:3 window.
TEST(CanvasLayout, CornerAnchoredPanelsStayInTheirCornerOnEveryAspect) {
    Scene scene;
    UiSystem& ui = UiSystem::Of(scene);
    Object& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    Object& panel = scene.CreateObject("Panel", &root);
    auto& rt = panel.AddComponent<RectTransform>();
    // The first argument sets the anchor and the pivot alike, so the panel's top right corner
    // stays 40 units in from the canvas corner. Only `right` varies between the windows, as the
    // canvas height is 1080 in both.
    rt.Place({1, 1}, {-40, -40}, {520, 420});
    for (const auto& [window, right] : {std::pair{glm::ivec2(1280, 720), 1920.0f}, std::pair{glm::ivec2(1024, 768), 1440.0f}}) {
        ui.SetViewport(window);
        ui.Layout();
        ExpectRect(rt.rect(), {right - 560, 620}, {right - 40, 1040});
    }
}

// Gives each test a canvas and a box to which it adds one layout group. `scene` has to stay the
// first member, because the references after it are initialised from it.
struct LayoutGroups : ::testing::Test {
    Scene scene;
    UiSystem& ui = UiSystem::Of(scene);
    Object& root = scene.CreateObject("Canvas");
    Object& box = scene.CreateObject("Box", &root);
    std::vector<RectTransform*> children;
    LayoutGroups() {
        root.AddComponent<Canvas>();
        box.AddComponent<RectTransform>().Place({0, 0}, {100, 100}, {400, 300});  // (100,100)-(500,400)
    }
    // Ends with a layout pass, so a group should be added and set up before this call. Elements
    // added or changed afterwards need a further ui.Layout().
    void AddChildren(int n, glm::vec2 size) {
        for (int i = 0; i < n; ++i) {
            auto& c = scene.CreateObject("Child", &box).AddComponent<RectTransform>();
            c.sizeDelta = size;
            children.push_back(&c);
        }
        ui.Layout();
    }
};

TEST_F(LayoutGroups, HorizontalRunsLeftToRightWithPaddingAndSpacing) {
    auto& row = box.AddComponent<HorizontalLayoutGroup>();
    row.padding = {10, 10, 20, 20};
    row.spacing = 5;
    AddChildren(3, {50, 40});
    // The row starts at 100 + 10 and each child is 50 + 5 further on. Children hang from the top:
    // 400 - 20 of padding is 380, and their own height of 40 ends at 340.
    ExpectRect(children[0]->rect(), {110, 340}, {160, 380});
    ExpectRect(children[1]->rect(), {165, 340}, {215, 380});
    ExpectRect(children[2]->rect(), {220, 340}, {270, 380});
}

TEST_F(LayoutGroups, HorizontalCanShareTheWidthAndStretchTheHeight) {
    auto& row = box.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 10;
    row.controlChildWidth = row.controlChildHeight = true;
    AddChildren(2, {50, 40});
    // The controlled size replaces the 50 by 40 given above: (400 - 10) / 2 = 195 wide, and the
    // full 300 high.
    ExpectRect(children[0]->rect(), {100, 100}, {295, 400});
    ExpectRect(children[1]->rect(), {305, 100}, {500, 400});
}

TEST_F(LayoutGroups, VerticalRunsTopToBottomCentredAcross) {
    auto& column = box.AddComponent<VerticalLayoutGroup>();
    column.spacing = 10;
    // Centres the column across the box, whose middle is x = 300, and keeps it at the top. The
    // second child begins 10 below the first, at 340.
    column.childAlignment = {0.5f, 1.0f};
    AddChildren(2, {100, 50});
    ExpectRect(children[0]->rect(), {250, 350}, {350, 400});
    ExpectRect(children[1]->rect(), {250, 290}, {350, 340});
}

TEST_F(LayoutGroups, GridFillsRowsAndWrapsAtTheFittingColumnCount) {
    auto& grid = box.AddComponent<GridLayoutGroup>();
    grid.cellSize = {120, 100};
    grid.cellSpacing = {10, 10};
    // The cell size overrides these 1 by 1 children. A fourth column would need 4 * 120 + 3 * 10 =
    // 510 units, so the fourth child wraps to a row whose top is 300 - 10 = 290.
    AddChildren(4, {1, 1});
    EXPECT_EQ(grid.ColumnsFor(box.GetComponent<RectTransform>()->rect()), 3);  // 3*120 + 2*10 = 380 <= 400
    ExpectRect(children[0]->rect(), {100, 300}, {220, 400});
    ExpectRect(children[2]->rect(), {360, 300}, {480, 400});
    ExpectRect(children[3]->rect(), {100, 190}, {220, 290});
}

TEST_F(LayoutGroups, InactiveChildrenTakeNoRoom) {
    box.AddComponent<HorizontalLayoutGroup>();
    AddChildren(3, {50, 40});
    children[0]->object().SetActive(false);
    // Hiding a child does not move the others until this pass, after which the second one takes
    // the first place at x = 100.
    ui.Layout();
    ExpectRect(children[1]->rect(), {100, 360}, {150, 400});
}

TEST_F(LayoutGroups, AChildThatIgnoresLayoutKeepsItsPlaceAndTakesNoRoom) {
    box.AddComponent<HorizontalLayoutGroup>();
    auto& badge = scene.CreateObject("Badge", &box).AddComponent<RectTransform>();
    badge.Place({1, 1}, {0, 0}, {30, 30});
    badge.object().AddComponent<LayoutElement>().ignoreLayout = true;
    // Being first in order, the badge would push the children 30 units to the right if the group
    // counted it. It keeps its own top right anchor instead.
    badge.object().SetAsFirstSibling();
    AddChildren(2, {50, 40});
    ExpectRect(badge.rect(), {470, 370}, {500, 400});
    ExpectRect(children[0]->rect(), {100, 360}, {150, 400});
}

TEST_F(LayoutGroups, ControlledWidthsGoMinimumFirstThenPreferredThenFlexible) {
    auto& row = box.AddComponent<HorizontalLayoutGroup>();  // 400 wide
    row.controlChildWidth = true;
    AddChildren(3, {50, 40});
    auto& fixed = children[0]->object().AddComponent<LayoutElement>();
    fixed.preferredSize = {100, -1};
    fixed.flexibleSize = {0, -1};
    auto& wide = children[1]->object().AddComponent<LayoutElement>();
    wide.minSize = {60, -1};
    wide.flexibleSize = {3, -1};
    // The third child has no element: flexible 1. Spare room 240 shares 3:1.
    ui.Layout();
    ExpectRect(children[0]->rect(), {100, 360}, {200, 400});
    ExpectRect(children[1]->rect(), {200, 360}, {440, 400});
    ExpectRect(children[2]->rect(), {440, 360}, {500, 400});
    box.GetComponent<RectTransform>()->sizeDelta = {130, 300};  // less than the preferred 160: shrink towards minimums
    ui.Layout();
    // The minimums 0, 60 and 0 are served first. The remaining 70 goes to the first child, the
    // only one that prefers more than its minimum, and leaves it 30 short of its 100.
    EXPECT_NEAR(children[0]->rect().size().x, 70.0f, 1e-3f);
    EXPECT_NEAR(children[1]->rect().size().x, 60.0f, 1e-3f);
    EXPECT_NEAR(children[2]->rect().size().x, 0.0f, 1e-3f);
}

TEST_F(LayoutGroups, UncontrolledSizesTakeThePreferredSizeAndChildrenKeepTheirPivot) {
    box.AddComponent<VerticalLayoutGroup>();
    AddChildren(2, {50, 40});
    auto& tall = children[0]->object().AddComponent<LayoutElement>();
    tall.preferredSize = {80, 100};
    children[1]->pivot = {0.5f, 0.5f};
    ui.Layout();
    // The preferred 80 by 100 replaces the child's 50 by 40 even though the group controls no
    // sizes, and the next child starts below it at 300.
    ExpectRect(children[0]->rect(), {100, 300}, {180, 400});
    // The rectangle comes out the same for a centred pivot, so the group has to allow for the
    // pivot when it positions a child, not overwrite it.
    ExpectRect(children[1]->rect(), {100, 260}, {150, 300});
    EXPECT_EQ(children[1]->pivot, glm::vec2(0.5f)) << "a punch on a laid-out button still scales about its centre";
}

}  // namespace
}  // namespace engine::ui
