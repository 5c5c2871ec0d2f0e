/*
 * Checks single tweens from creation to removal: easing, start value, delay, callbacks, killing,
 * pausing and the transform shortcuts. Most tests use the fixture, where Animate runs one tween
 * phase and the tween reads and writes `value` through its two lambdas. The TweenFrame tests run
 * whole frames through HeadlessRunner instead, because they depend on component updates or on the
 * global time scale. Expected numbers assume that a tween's settings are chained on before time
 * first advances.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/Component.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;
using tween_test::TweenFixture;

namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float at;        // s into a 2 s tween of 10 → 30
    float expected;
};

class TweenValueAt : public TweenFixture, public ::testing::WithParamInterface<EaseCase> {};

// The start value of 10 is in place before the first advance, so results are 10 + 20 * fraction.
// OutBack at half time gives 31.75, beyond the end value, so a clamped ease would fail; time past
// the end must still give exactly the end value's 30.
TEST_P(TweenValueAt, FollowsItsEaseFromTheStartValue) {
    const EaseCase c = GetParam();
    value = 10.0f;
    ValueTo(30.0f, 2.0f).SetEase(c.ease);
    Animate(c.at);
    EXPECT_NEAR(value, c.expected, 1e-4f);
}

// Fractions at t = 0.25 / 0.5 / 0.75 of the duration, from the public ease tables.
INSTANTIATE_TEST_SUITE_P(Eases, TweenValueAt,
                         ::testing::Values(EaseCase{"Linear25", Ease::Linear, 0.5f, 15.0f},
                                           EaseCase{"Linear100", Ease::Linear, 2.0f, 30.0f},
                                           EaseCase{"OutQuad25", Ease::OutQuad, 0.5f, 10.0f + 20.0f * 0.4375f},
                                           EaseCase{"OutQuad50", Ease::OutQuad, 1.0f, 25.0f},
                                           EaseCase{"InQuad75", Ease::InQuad, 1.5f, 10.0f + 20.0f * 0.5625f},
                                           EaseCase{"OutBack50", Ease::OutBack, 1.0f, 10.0f + 20.0f * 1.0876975f},
                                           EaseCase{"OutBounce25", Ease::OutBounce, 0.5f,
                                                    10.0f + 20.0f * 0.4726563f},
                                           EaseCase{"PastTheEnd", Ease::OutQuad, 5.0f, 30.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenFixture, DefaultsToOutQuadOneLoopAndIsRemovedWhenDone) {
    Tween t = ValueTo(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, whereas a linear default would show 0.5.
    Animate(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_TRUE(t.IsActive());
    Animate(0.5f);
    EXPECT_EQ(value, 1.0f) << "lands on the end value exactly";
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(TweenManager::Of(scene).count(), 0u);
}

TEST_F(TweenFixture, StartValueIsReadWhenTheDelayEndsNotWhenCreated) {
    value = 0.0f;
    ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Animate(0.25f);
    EXPECT_EQ(value, 0.0f);
    // The tween must start from this 4 and not from the 0 present at creation: half of the way
    // from 4 to 10 is 7, while a start captured early would give 5.
    value = 4.0f;  // someone else moves it during the delay
    Animate(0.25f);
    EXPECT_EQ(value, 4.0f) << "delay just over: start captured, nothing moved yet";
    Animate(0.5f);
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweenFixture, TimeLeftOverFromTheDelayIsUsedInTheSameAdvance) {
    ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
    // 0.25 s go to the delay and the other 0.5 s move the tween half way. Dropping the remainder
    // would leave the value at 0.
    Animate(0.75f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenFixture, CallbacksFireInOrderOnce) {
    std::vector<std::string> calls;
    int updates = 0;
    ValueTo(1.0f, 0.5f)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { ++updates; })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); });
    // The tween needs 30 frames; the ten extra ones show that neither the updates nor the other
    // callbacks repeat after completion.
    AnimateFrames(40);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete"}));
    EXPECT_EQ(updates, 30) << "one update per frame over 0.5 s at 60 frames a second";
}

struct KillCase {
    bool complete;
    float expectedValue;
    int expectedCompletions;
};

class TweenKill : public TweenFixture, public ::testing::WithParamInterface<KillCase> {};

// After 0.25 s the linear value is 8 * 0.25 = 2, which a plain kill keeps. Completing the kill
// skips the rest of all three loops, lands on 8 and fires OnComplete once; the later Animate must
// add nothing to either.
TEST_P(TweenKill, StopsWhereItIsOrJumpsToTheEnd) {
    int completions = 0;
    Tween t = ValueTo(8.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    Animate(0.25f);
    t.Kill(GetParam().complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(value, GetParam().expectedValue);
    Animate(1.0f);
    EXPECT_FLOAT_EQ(value, GetParam().expectedValue) << "a killed tween never moves again";
    EXPECT_EQ(completions, GetParam().expectedCompletions);
}

// Three yoyo loops end forwards, on the end value.
INSTANTIATE_TEST_SUITE_P(Kill, TweenKill, ::testing::Values(KillCase{false, 2.0f, 0}, KillCase{true, 8.0f, 1}),
                         [](const auto& p) { return std::string(p.param.complete ? "Complete" : "Plain"); });

TEST_F(TweenFixture, KillAllByTargetSparesOtherTargets) {
    Object& other = scene.CreateObject("Other");
    float otherValue = 0.0f;
    int completions = 0;
    Tween a = ValueTo(1.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween b = Tweens::To(
        other, [&] { return otherValue; }, [&](float v) { otherValue = v; }, 1.0f, 1.0f);
    Sequence s = Tweens::NewSequence(target).AppendInterval(1.0f);
    // The count of 2 is made of the tween and the sequence, as both belong to `target`. Asking for
    // completion also moves `value` to its end.
    EXPECT_EQ(Tween::KillAll(target, true), 2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(b.IsActive());
}

TEST_F(TweenFixture, DestroyedTargetEndsTheTweenSilently) {
    int calls = 0;
    Tween t = ValueTo(1.0f, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Animate(0.1f);
    // Updates from the first advance are already counted, so the test compares against this
    // snapshot. The 2 s advance would be long enough to complete the tween if it were still
    // running.
    const int before = calls;
    scene.Destroy(target);
    scene.FlushDestroyed();
    Animate(0.1f);
    Animate(2.0f);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(TweenManager::Of(scene).count(), 0u);
}

// The 0.5 s spent inactive is lost, not caught up later: 0.25 s before and 0.25 s after add up to
// 0.5.
TEST_F(TweenFixture, InactiveTargetHoldsStill) {
    ValueTo(1.0f, 1.0f).SetEase(Ease::Linear);
    Animate(0.25f);
    target.SetActive(false);
    Animate(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    target.SetActive(true);
    Animate(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenFixture, PauseHoldsAndPlayResumes) {
    Tween t = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear);
    Animate(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Animate(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    Animate(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

TEST_F(TweenFixture, CustomCurveEaseScalesTimeToTheLastKey) {
    // A bounce curve over 0..2 that returns to rest: 0 → 1 at time 1 → 0 at time 2.
    Curve bounce({Keyframe{.time = 0.0f, .value = 0.0f}, Keyframe{.time = 1.0f, .value = 1.0f},
                  Keyframe{.time = 2.0f, .value = 0.0f}});
    value = 1.0f;
    ValueTo(1.3f, 0.5f).SetEase(bounce);
    // 0.125 s is a quarter of the 0.5 s duration, and a quarter of the curve's length of 2 is
    // curve time 0.5. Using the fraction 0.25 directly as curve time would miss the later keys.
    Animate(0.125f);
    EXPECT_NEAR(value, 1.0f + 0.3f * bounce.Evaluate(0.5f), 1e-6f);
    Animate(0.125f);
    EXPECT_NEAR(value, 1.3f, 1e-6f) << "half way is the curve's middle key";
    Animate(0.25f);
    EXPECT_NEAR(value, 1.0f, 1e-6f) << "ends at the start value because the curve ends at 0";
}

TEST_F(TweenFixture, EaseParamsTuneTheOvershoot) {
    // With the overshoot at its default, out-back at half time is about 1.088, as in the table
    // above; setting it to 0 has to change the result.
    ValueTo(1.0f, 1.0f).SetEase(Ease::OutBack, EaseParams{.overshoot = 0.0f});
    Animate(0.5f);
    EXPECT_FLOAT_EQ(value, EaseValue(Ease::OutBack, 0.5f, EaseParams{.overshoot = 0.0f}));
}

TEST_F(TweenFixture, TweenCreatedInACallbackStartsNextFrame) {
    Tween second;
    // The callback runs inside the animation phase. If the new tween also took that phase's 0.1 s,
    // `value` would already be 0.9 after the first Animate, not 1. Its start value of 1 is what
    // the first tween has just written.
    ValueTo(1.0f, 0.1f).OnComplete([&] { second = ValueTo(0.0f, 1.0f).SetEase(Ease::Linear); });
    Animate(0.1f);
    EXPECT_EQ(value, 1.0f);
    Animate(0.25f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

// Starts a single tween from inside Update, the `started` flag stopping later frames from adding
// more. `value` must be set before the first frame, and both lambdas capture `this`, so the tween
// targets the component's own object.
struct Starter : Component {
    float* value = nullptr;
    bool started = false;
    void Update() override {
        if (started) return;
        started = true;
        Tweens::To(
            object(), [this] { return *value; }, [this](float v) { *value = v; }, 1.0f, 0.25f)
            .SetEase(Ease::Linear);
    }
};

TEST(TweenFrame, TweenCreatedInUpdateAdvancesThatFramesDelta) {
    Scene scene;
    HeadlessRunner run(scene);
    float value = 0.0f;
    scene.CreateObject("Starter").AddComponent<Starter>().value = &value;
    // The animation phase must follow Update within the frame, so that the new tween already gains
    // 1/60 s here, about 0.067 of its 0.25 s.
    run.Frame();
    EXPECT_NEAR(value, (1.0f / 60.0f) / 0.25f, 1e-6f);
    // This makes fourteen frames, or 14/15 of the duration, so the value is still short of 1.
    run.RunFrames(13);
    EXPECT_LT(value, 1.0f);
    run.Frame();
    EXPECT_EQ(value, 1.0f) << "a 0.25 s tween is done after exactly fifteen 1/60 s frames";
}

TEST(TweenFrame, UnscaledTweenRunsAtTimeScaleZeroWhileScaledFreezes) {
    Scene scene;
    HeadlessRunner run(scene);
    Object& o = scene.CreateObject("O");
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::To(
        o, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    Tweens::To(
        o, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f)
        .SetUnscaled();
    Time::SetTimeScale(0.0f);
    run.RunFrames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    // The time scale is global and not part of the scene, so it is put back to keep later tests
    // from running with frozen time.
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenFixture, TransformShortcutsDriveTheirProperty) {
    Transform& tr = target.transform();
    Object& parent = scene.CreateObject("Parent");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    // Passing false keeps the local position, so the target starts at world x 10. Half way to 12
    // is then 11 in the world and 1 relative to the parent; a move in local space would break both
    // expectations.
    target.SetParent(&parent, false);
    Tweens::Move(tr, {12.0f, 2.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(tr, 3.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Rotate(tr, {0.0f, 0.0f, 90.0f}, 1.0f).SetEase(Ease::Linear);
    Animate(0.5f);
    EXPECT_NEAR(tr.position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(tr.localPosition().x, 1.0f, 1e-5f) << "Move works in world space";
    EXPECT_NEAR(tr.localScale().y, 2.0f, 1e-6f);
    EXPECT_NEAR(tr.localEulerAngles().z, 45.0f, 1e-3f);
}

TEST_F(TweenFixture, MoveXLeavesTheOtherCoordinatesToOthers) {
    Transform& tr = target.transform();
    Tweens::MoveX(tr, 4.0f, 1.0f).SetEase(Ease::Linear);
    Animate(0.5f);
    // Changes y in the middle of the tween. If MoveX wrote back a whole stored position, the next
    // advance would reset y to 0.
    tr.SetPosition({tr.position().x, 7.0f, 0.0f});
    Animate(0.5f);
    EXPECT_EQ(tr.position(), glm::vec3(4.0f, 7.0f, 0.0f));
}

TEST_F(TweenFixture, NestedTweenIgnoresItsOwnTimingControls) {
    // Declared first, so that it is in place when the calls below log. SetLoops and Kill are each
    // refused with the same message, which makes the count 2, and the inner tween stays active.
    LogCapture log;
    Tween inner = ValueTo(1.0f, 1.0f);
    Tweens::NewSequence(target).Append(inner);
    inner.SetLoops(3).Kill();
    EXPECT_TRUE(inner.IsActive());
    EXPECT_EQ(log.Count("Tween: a tween inside a sequence is controlled by its sequence"), 2);
}

}  // namespace
