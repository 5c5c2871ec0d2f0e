/*
 * Drives small UI animation components frame by frame in a headless scene and checks the
 * positions, scales, font sizes and facing they produce. The fixture holds the scene, the runner
 * that advances it and a canvas on which the widget tests place their boxes. A test usually
 * configures a component, runs a number of frames and compares the result with where the motion
 * should be by then. Frame counts are read at 60 to the second, so 30 frames stand for half a
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UI/Animation/AutoMoveObject.h"
#include "UI/Animation/LookAt.h"
#include "UI/Animation/ScaleMovement.h"
#include "UI/Animation/SlideAnimator.h"
#include "UI/Animation/TextResizer.h"
#include "UI/Animation/TriggerAnimator.h"
#include "UI/UiBuilder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {
namespace {

class AnimationComponentsTest : public ::testing::Test {
protected:
    AnimationComponentsTest() : canvas(UiBuilder::Canvas(scene, "Canvas")) {}
    engine::Object& Box(const char* name) { return UiBuilder::Widget(canvas, name, {0.5f, 0.5f}, {}, {100.0f, 100.0f}); }
    // Only for objects that carry a RectTransform, since the lookup result is dereferenced
    // straight away.
    engine::ui::RectTransform& Rect(engine::Object& o) { return *o.GetComponent<engine::ui::RectTransform>(); }

    // Must stay the first member: the runner and the canvas are both built from the scene during
    // construction.
    engine::Scene scene;
    engine::HeadlessRunner runner{scene};
    engine::Object& canvas;
};

TEST_F(AnimationComponentsTest, ATriggerPlaysItsSequenceWithCallbacksAtTheirMomentsAndReplacesTheRunningOne) {
    engine::Object& panel = Box("Panel");
    auto& animator = panel.AddComponent<TriggerAnimator>();
    std::vector<std::string> calls;
    // The builders capture the test's locals by reference, so the sequences may only be played
    // while this body is running.
    animator.Define("Show", [&](engine::Sequence& s) {
        // The gauge callback is pinned at 0.25 s, inside the 0.5 s move, while the appended one
        // comes after the move has ended.
        s.Append(engine::ui::UiTweens::AnchorPos(Rect(panel), {0.0f, 300.0f}, 0.5f))
            .InsertCallback(0.25f, [&] { calls.push_back("gauge"); })
            .AppendCallback([&] { calls.push_back("shown"); });
    });
    animator.Define("Hide", [&](engine::Sequence& s) {
        s.Append(engine::ui::UiTweens::AnchorPos(Rect(panel), {0.0f, -300.0f}, 0.5f));
    });
    animator.SetTrigger("Show");
    // Twenty frames are about 0.33 s, past the gauge moment but short of the end; the next twenty
    // reach about 0.67 s and finish the sequence.
    runner.RunFrames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"gauge"}));
    EXPECT_EQ(animator.playing(), "Show");
    runner.RunFrames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"gauge", "shown"}));
    EXPECT_EQ(Rect(panel).anchoredPosition, glm::vec2(0.0f, 300.0f));
    EXPECT_EQ(animator.playing(), "");

    animator.SetTrigger("Show");
    // Five frames are about 0.08 s, before the gauge moment. Had the first sequence survived the
    // replacement, its two callbacks would fire within the 60 frames below and the count would
    // rise to four.
    runner.RunFrames(5);
    animator.SetTrigger("Hide");
    runner.RunFrames(60);
    EXPECT_EQ(calls.size(), 2u) << "the replaced Show called back nothing more";
    EXPECT_EQ(Rect(panel).anchoredPosition, glm::vec2(0.0f, -300.0f));
}

TEST_F(AnimationComponentsTest, ASlideRestartsFromItsStartEachTimeItIsShown) {
    engine::Object& holder = Box("Holder");
    // Hidden while it is configured, so that the activation below starts the slide with both ends
    // already set.
    holder.SetActive(false);
    auto& slide = holder.AddComponent<SlideAnimator>();
    slide.startPos = {-500.0f, 0.0f};
    slide.endPos = {0.0f, 0.0f};
    holder.SetActive(true);
    EXPECT_EQ(Rect(holder).anchoredPosition, slide.startPos);
    runner.RunFrames(35);
    EXPECT_EQ(Rect(holder).anchoredPosition, slide.endPos);
    bool later = false;
    slide.Delay(0.2f, [&] { later = true; });
    // Six frames are 0.1 s, half the delay; the seven that follow bring the total to about 0.22 s,
    // just past it.
    runner.RunFrames(6);
    EXPECT_FALSE(later);
    runner.RunFrames(7);
    EXPECT_TRUE(later);
}

TEST_F(AnimationComponentsTest, AnAutoMovePausesWhileHidden) {
    engine::Object& o = Box("Mover");
    o.SetActive(false);
    auto& mover = o.AddComponent<AutoMoveObject>();
    mover.m_target = Rect(o);
    mover.m_localPoses = {glm::vec2(0.0f), glm::vec2(100.0f, 0.0f)};
    mover.m_duration = 1.0f;
    o.SetActive(true);
    runner.RunFrames(30);
    const float halfway = Rect(o).anchoredPosition.x;
    // The move covers 100 units in 60 frames, about 1.7 a frame, so the tolerance forgives less
    // than two frames.
    EXPECT_NEAR(halfway, 50.0f, 3.0f);
    o.SetActive(false);
    runner.RunFrames(30);
    // Exact equality is intended: a hidden mover must not advance at all, and the later frames
    // must carry on from this same place.
    EXPECT_EQ(Rect(o).anchoredPosition.x, halfway);
    o.SetActive(true);
    runner.RunFrames(15);
    EXPECT_GT(Rect(o).anchoredPosition.x, halfway);
}

TEST_F(AnimationComponentsTest, ScaleMovementBreathesAroundItsOffset) {
    engine::Object& o = Box("Breather");
    auto& breath = o.AddComponent<ScaleMovement>();
    // Both extremes start on the wrong side of the expected range, so that the first sampled scale
    // replaces them.
    float low = 10.0f;
    float high = 0.0f;
    for (int i = 0; i < 120; ++i) {
        runner.Frame();
        low = std::min(low, o.transform().localScale().x);
        high = std::max(high, o.transform().localScale().x);
    }
    // The scale field is the full swing from lowest to highest, so half of it lies on either side
    // of the offset. Frames only sample the curve and can miss its exact peak, hence the
    // tolerance.
    EXPECT_NEAR(low, breath.offset - breath.scale * 0.5f, 0.01f);
    EXPECT_NEAR(high, breath.offset + breath.scale * 0.5f, 0.01f);
}

struct ResizeCase {
    glm::ivec2 viewport;
    float size;
};

class TextResizerTest : public AnimationComponentsTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(TextResizerTest, NarrowScreensGetTheSmallSize) {
    engine::ui::UiSystem::Of(scene).SetViewport(GetParam().viewport);
    engine::Object& o = Box("Texts");
    auto& resizer = o.AddComponent<TextResizer>();
    resizer.texts.emplace_back(UiBuilder::Label(o, "Label", "Hello"));
    resizer.smallSize = 30.0f;
    resizer.bigSize = 60.0f;
    resizer.Resize();
    EXPECT_EQ(resizer.texts[0]->fontSize, GetParam().size);
}

// The two middle screens share a height of 1000 and close in on the switch: a width of 1440 (ratio
// 1.44) still gets the small size, 1500 (ratio 1.5) already gets the big one.
INSTANTIATE_TEST_SUITE_P(Screens, TextResizerTest,
                         ::testing::Values(ResizeCase{{1024, 768}, 30.0f}, ResizeCase{{1440, 1000}, 30.0f},
                                           ResizeCase{{1500, 1000}, 60.0f}, ResizeCase{{2400, 1080}, 60.0f}));

}  // namespace
}  // namespace Tarvo

namespace Tarvo {
namespace {

TEST_F(AnimationComponentsTest, ALookAtTurnsItsFaceTowardTheCamera) {
    engine::Object& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<engine::Camera>();
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    engine::Object& sign = scene.CreateObject("Sign");
    sign.transform().SetPosition({10.0f, 0.0f, 0.0f});
    sign.AddComponent<LookAt>();
    runner.Frame();
    // Its forward points from the camera through it, as an unturned sign's does for a camera straight ahead.
    const glm::vec3 expected = glm::normalize(glm::vec3(10.0f, 0.0f, 10.0f));
    // For unit vectors the dot product is the cosine of the angle between them, so this tolerance
    // allows less than one degree.
    EXPECT_NEAR(glm::dot(sign.transform().forward(), expected), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace Tarvo
