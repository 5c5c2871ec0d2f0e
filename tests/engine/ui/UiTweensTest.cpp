/*
 * Checks that UI tweens move widget properties to their targets over simulated frames, and what
 * becomes of them when their component or object is destroyed. The shortcuts write straight to the
 * fields of the rectangle, group and image, so the tests start a tween, run enough frames and read
 * those fields back. Scaling through the transform is judged by its effect on hit testing.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

namespace engine::ui {
namespace {

/// A panel with a group and an image, run frame by frame at 60 Hz.
struct UiTweening : ::testing::Test {
    Scene scene;
    UiSystem& ui = UiSystem::Of(scene);
    HeadlessRunner runner{scene};
    Object& root = scene.CreateObject("Canvas");
    Object& panel = scene.CreateObject("Panel", &root);
    RectTransform& rect = panel.AddComponent<RectTransform>();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Image& image = panel.AddComponent<Image>();
    UiTweening() {
        root.AddComponent<Canvas>();
        ui.SetViewport({1920, 1080});
        rect.Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    }
    /// Runs `seconds` plus one frame: a tween is first advanced in the frame after it is made.
    void Run(float seconds) { runner.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f) + 1); }
};

TEST_F(UiTweening, EachShortcutReachesItsEndValue) {
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.0f;
    UiTweens::AnchorPos(rect, {300, -50}, 0.5f);
    UiTweens::Size(rect, {400, 120}, 0.5f);
    UiTweens::Fade(group, 0.25f, 0.5f);
    UiTweens::Color(image, {1, 0, 0, 1}, 0.5f);
    UiTweens::Fill(image, 0.75f, 0.5f);
    // 16 frames, the first of which does not advance the tweens: 15 / 60 is half of their
    // duration. Out-quad then stands at 1 - 0.5², or 0.75, which puts x near 225.
    Run(0.25f);
    EXPECT_GT(rect.anchoredPosition.x, 150.0f) << "out-quad: past half way at half time";
    EXPECT_LT(rect.anchoredPosition.x, 300.0f);
    // 19 more frames, which carries the tweens beyond their half second, so the end values can be
    // compared exactly.
    Run(0.3f);
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(300, -50));
    EXPECT_EQ(rect.sizeDelta, glm::vec2(400, 120));
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
    EXPECT_EQ(image.color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(image.fillAmount, 0.75f);
    UiTweens::AnchorPosY(rect, 20.0f, 0.1f);
    // This overload fades an image through the alpha of its colour, so red, green and blue must
    // stay as the colour tween left them.
    UiTweens::Fade(image, 0.5f, 0.1f);
    Run(0.2f);
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(300, 20)) << "one axis leaves the other alone";
    EXPECT_EQ(image.color, glm::vec4(1, 0, 0, 0.5f));
}

TEST_F(UiTweening, TheTweenDiesWithItsWidgetAndSparesARemovedComponent) {
    bool completed = false;
    // `completed` is captured by reference and has to outlive the tween.
    UiTweens::Fill(image, 0.0f, 1.0f).OnComplete([&] { completed = true; });
    UiTweens::Fade(group, 0.0f, 1.0f);
    Run(0.1f);
    scene.Destroy(group);  // only the component: its tween keeps running, touching nothing
    Run(0.1f);
    scene.Destroy(panel);
    // Longer than the whole tween, so one that had survived its object would have completed by
    // now.
    Run(1.0f);
    EXPECT_FALSE(completed) << "killed silently with the object";
}

TEST_F(UiTweening, TransformTweensResizeWhatAWidgetCatches) {
    Tweens::Scale(panel.transform(), 2.0f, 0.2f);
    Run(0.3f);
    // The unscaled right edge is at 1060 and the doubled one at 1160; x = 1110 is hit only if the
    // scale counts.
    const glm::vec2 beyondOldEdge{960 + 150, 540};
    EXPECT_EQ(ui.GraphicAt({beyondOldEdge.x, 1080 - beyondOldEdge.y}), &image);
    Tweens::PunchScale(panel.transform(), glm::vec3(-0.5f), 0.5f);
    Run(0.6f);
    // The punch began at the scale of 2 left by the first tween, so it must return there and not
    // to 1.
    EXPECT_EQ(panel.transform().localScale(), glm::vec3(2.0f)) << "a punch ends where it started";
}

}  // namespace
}  // namespace engine::ui
