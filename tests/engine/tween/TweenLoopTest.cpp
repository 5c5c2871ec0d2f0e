/*
 * Checks what repeating does to a tween's value, callbacks and lifetime. Each test builds a tween
 * with ValueTo, sets its loops before the first advance, then moves time by hand with Animate and
 * reads the `value` that the tween writes. Two parameterised suites compare single moments with
 * expected numbers, while the plain tests follow start values, delay, counters and leftover time
 * over several advances.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace engine;
using tween_test::TweenFixture;

namespace {

// Forward value of a 0 → 10 out-quad tween lasting 1 s.
float Forward(float seconds) { return 10.0f * EaseValue(Ease::OutQuad, seconds); }

class YoyoLoop : public TweenFixture, public ::testing::WithParamInterface<float> {};

// No ease is set, so this also relies on the default being out-quad, the ease Forward uses. For e
// = 0.25 the tween stands at 1.25 s and must show Forward(0.75) = 10 * 0.9375 = 9.375.
TEST_P(YoyoLoop, BackwardLoopAtElapsedEShowsTheForwardValueAtDMinusE) {
    const float e = GetParam();
    ValueTo(10.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    Animate(1.0f + e);
    EXPECT_NEAR(value, Forward(1.0f - e), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Elapsed, YoyoLoop, ::testing::Values(0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f));

struct LoopCase {
    const char* name;
    LoopType type;
    float at;  // s, in a 3-loop linear 0 → 10 tween of 1 s per loop
    float expected;
};

class LoopTypes : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTypes, ValueAtTime) {
    const LoopCase c = GetParam();
    ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type);
    Animate(c.at);
    EXPECT_NEAR(value, c.expected, 1e-5f);
}

// A quarter into the second loop, Restart shows 2.5 again, Yoyo runs back to 10 - 2.5 = 7.5, and
// Incremental adds the finished loop, 10 + 2.5 = 12.5.
INSTANTIATE_TEST_SUITE_P(Loops, LoopTypes,
                         ::testing::Values(LoopCase{"RestartFirst", LoopType::Restart, 0.25f, 2.5f},
                                           LoopCase{"RestartSecond", LoopType::Restart, 1.25f, 2.5f},
                                           LoopCase{"RestartEnd", LoopType::Restart, 3.0f, 10.0f},
                                           LoopCase{"YoyoSecond", LoopType::Yoyo, 1.25f, 7.5f},
                                           LoopCase{"YoyoThird", LoopType::Yoyo, 2.25f, 2.5f},
                                           LoopCase{"YoyoEnd", LoopType::Yoyo, 3.0f, 10.0f},
                                           LoopCase{"IncrementalSecond", LoopType::Incremental, 1.25f, 12.5f},
                                           LoopCase{"IncrementalEnd", LoopType::Incremental, 3.0f, 30.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenFixture, RestartLoopsReplayFromTheFirstStartValue) {
    value = 5.0f;
    ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2);
    Animate(1.0f);
    EXPECT_EQ(value, 5.0f) << "on the boundary the second loop begins";
    Animate(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenFixture, DelayIsWaitedOnceAndLoopsCountSteps) {
    int steps = 0;
    int completions = 0;
    Tween t = ValueTo(1.0f, 0.5f)
                  .SetDelay(1.0f)
                  .SetLoops(4, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f) << "the delay is not part of the duration";
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
    // 60 frames use up the delay and each loop takes 30 more, so steps fall on frames 90, 120 and
    // 150. Frame 179 is the last one before the fourth step, which also completes the tween.
    AnimateFrames(60 + 119);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 0);
    Animate(1.0f / 60.0f);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 0.0f) << "four yoyo loops end back at the start";
}

TEST_F(TweenFixture, EndlessLoopsIgnoreKillComplete) {
    int completions = 0;
    int steps = 0;
    Tween t = ValueTo(10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completions; });
    EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
    // 50 s make 50 loops of 1 s. That is an even number, so the next loop runs forwards from 0 and
    // a further 0.25 s gives 2.5.
    for (int i = 0; i < 100; ++i) Animate(0.5f);
    EXPECT_EQ(steps, 50);
    EXPECT_TRUE(t.IsActive());
    Animate(0.25f);
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(value, 2.5f) << "stays where it was: no jump to an end";
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenFixture, LoopBoundaryHandsTheRestOfTheAdvanceToTheNextLoop) {
    ValueTo(10.0f, 0.3f).SetEase(Ease::Linear).SetLoops(3);
    // 0.3 s finish the first loop and the remaining 0.1 s is a third of the second, hence 10 / 3.
    // The next 0.5 s reach 0.9 s, the end of the third loop.
    Animate(0.4f);
    EXPECT_NEAR(value, 10.0f / 3.0f, 1e-5f);
    Animate(0.5f);
    EXPECT_EQ(value, 10.0f);
}

}  // namespace
