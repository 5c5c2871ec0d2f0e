/*
 * Checks keyframe curves from two sides: the values Evaluate returns between, on and beyond the
 * keys, and the upkeep of the key list when keys are added, moved or removed. Unweighted segments
 * are compared with closed formulas, and weighted ones with points worked out independently from
 * Bézier control points. The key list is expected to stay sorted by time with no time used twice,
 * which evaluation relies on to find the segment around a given time.
 */
#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Curve;
using engine::Keyframe;
using engine::WeightedMode;

Curve TwoKeys(const Keyframe& a, const Keyframe& b) {
    return Curve({a, b});
}

TEST(CurveTest, FlatUnweightedKeysGiveSmoothstep) {
    // With zero slopes the segment follows 3u² - 2u³. At u = 0.25 that is 0.1875 - 0.03125 =
    // 0.15625, so time 3 gives 10 + 20 * 0.15625 = 13.125.
    const Curve curve = TwoKeys({.time = 2.0f, .value = 10.0f}, {.time = 6.0f, .value = 30.0f});
    struct Case {
        float u;
        float smoothstep;
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.25f, 0.15625f}, Case{0.5f, 0.5f}, Case{0.75f, 0.84375f},
                         Case{1.0f, 1.0f}}) {
        EXPECT_NEAR(curve.Evaluate(2.0f + 4.0f * c.u), 10.0f + 20.0f * c.smoothstep, 1e-5f) << "u = " << c.u;
    }
}

TEST(CurveTest, ZeroWeightsOnBothSidesGiveAStraightLineWhateverTheTangents) {
    struct Tangents {
        float out0;
        float in1;
    };
    // A zero weight puts the inner control point on top of its key, so the tangent is multiplied
    // by zero. Time and value then follow the same blend of their end values, which makes the
    // graph straight: at u = 0.5, time 2 gives -1 + 3 = 2.
    for (const Tangents tg : {Tangents{0.0f, 0.0f}, Tangents{3.0f, -2.0f}, Tangents{-50.0f, 80.0f}}) {
        const Curve curve = TwoKeys({.time = 1.0f,
                                     .value = -1.0f,
                                     .outTangent = tg.out0,
                                     .outWeight = 0.0f,
                                     .weightedMode = WeightedMode::Both},
                                    {.time = 3.0f,
                                     .value = 5.0f,
                                     .inTangent = tg.in1,
                                     .inWeight = 0.0f,
                                     .weightedMode = WeightedMode::Both});
        for (int i = 0; i <= 20; ++i) {
            const float u = static_cast<float>(i) / 20.0f;
            EXPECT_NEAR(curve.Evaluate(1.0f + 2.0f * u), -1.0f + 6.0f * u, 1e-5f)
                << "tangents " << tg.out0 << "/" << tg.in1 << " u = " << u;
        }
    }
}

TEST(CurveTest, OneThirdWeightsMatchTheUnweightedCurve) {
    struct Tangents {
        float out0;
        float in1;
    };
    for (const Tangents tg : {Tangents{0.0f, 0.0f}, Tangents{3.0f, -2.0f}, Tangents{-4.0f, 7.5f}}) {
        const Keyframe a{.time = 0.5f, .value = 2.0f, .outTangent = tg.out0};
        const Keyframe b{.time = 2.5f, .value = -1.0f, .inTangent = tg.in1};
        Keyframe aw = a;
        Keyframe bw = b;
        // Only the mode changes here. The weights keep their defaults, so this test also depends
        // on those defaults being one third. That spaces the control times evenly, and time
        // becomes linear in the curve parameter.
        aw.weightedMode = WeightedMode::Both;
        bw.weightedMode = WeightedMode::Both;
        const Curve plain = TwoKeys(a, b);
        const Curve weighted = TwoKeys(aw, bw);
        for (int i = 0; i <= 40; ++i) {
            const float t = 0.5f + 2.0f * static_cast<float>(i) / 40.0f;
            EXPECT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-5f) << "t = " << t;
        }
    }
}

// Points computed forwards from the Bézier control points; Evaluate must find them by solving for the
// parameter.
TEST(CurveTest, WeightedSegmentPassesThroughItsBezierPoints) {
    struct Case {
        WeightedMode modeA;
        float outWeight;
        WeightedMode modeB;
        float inWeight;
    };
    const Case cases[] = {
        {WeightedMode::Both, 0.1f, WeightedMode::Both, 0.8f},
        {WeightedMode::Out, 1.0f, WeightedMode::None, 0.9f},  // B not in-weighted: its side uses 1/3
        {WeightedMode::None, 0.7f, WeightedMode::In, 0.0f},   // A not out-weighted: its side uses 1/3
        {WeightedMode::Both, 1.0f, WeightedMode::Both, 1.0f},
        {WeightedMode::Both, 0.0f, WeightedMode::Both, 0.5f},
    };
    const double t0 = 1.0, v0 = 2.0, m0 = 4.0;
    const double t1 = 4.0, v1 = -3.0, m1 = -1.5;
    const double dt = t1 - t0;
    for (const Case& c : cases) {
        const Curve curve = TwoKeys({.time = 1.0f,
                                     .value = 2.0f,
                                     .outTangent = 4.0f,
                                     .outWeight = c.outWeight,
                                     .weightedMode = c.modeA},
                                    {.time = 4.0f,
                                     .value = -3.0f,
                                     .inTangent = -1.5f,
                                     .inWeight = c.inWeight,
                                     .weightedMode = c.modeB});
        const bool outWeighted = c.modeA == WeightedMode::Out || c.modeA == WeightedMode::Both;
        const bool inWeighted = c.modeB == WeightedMode::In || c.modeB == WeightedMode::Both;
        // A weight counts only if the mode of its key enables that side; otherwise the expected
        // curve uses one third, whatever number the key stores.
        const double w0 = outWeighted ? static_cast<double>(c.outWeight) : 1.0 / 3.0;
        const double w1 = inWeighted ? static_cast<double>(c.inWeight) : 1.0 / 3.0;
        // Each inner control point lies a weighted part of the segment length away from its key,
        // along that key's tangent. For weights 0.1 and 0.8 the times are 1 + 0.3 = 1.3 and 4 -
        // 2.4 = 1.6, and the values are 2 + 0.3 * 4 = 3.2 and -3 + 2.4 * 1.5 = 0.6.
        const double px[4] = {t0, t0 + w0 * dt, t1 - w1 * dt, t1};
        const double py[4] = {v0, v0 + w0 * dt * m0, v1 - w1 * dt * m1, v1};
        // The end points are left out because a zero weight makes dx zero at its end, and dy / dx
        // could not be used there.
        for (int i = 1; i < 50; ++i) {
            const double s = i / 50.0;
            const double r = 1.0 - s;
            const double b[4] = {r * r * r, 3 * r * r * s, 3 * r * s * s, s * s * s};
            const double x = b[0] * px[0] + b[1] * px[1] + b[2] * px[2] + b[3] * px[3];
            const double y = b[0] * py[0] + b[1] * py[1] + b[2] * py[2] + b[3] * py[3];
            // Where x'(s) is small (weights 1/1 at s = 1/2) the float rounding of the time moves y by the
            // slope.
            const double d[3] = {3 * r * r, 6 * r * s, 3 * s * s};
            const double dx = d[0] * (px[1] - px[0]) + d[1] * (px[2] - px[1]) + d[2] * (px[3] - px[2]);
            const double dy = d[0] * (py[1] - py[0]) + d[1] * (py[2] - py[1]) + d[2] * (py[3] - py[2]);
            // A fixed allowance plus the time rounding multiplied by the local slope: a slope of
            // 100 adds 4e-5.
            const double tolerance = 2e-5 + std::abs(dy / dx) * 4e-7;
            EXPECT_NEAR(curve.Evaluate(static_cast<float>(x)), y, tolerance)
                << "weights " << w0 << "/" << w1 << " s = " << s;
        }
    }
}

TEST(CurveTest, EndsAreHeldAndDegenerateCurvesAreConstant) {
    const Curve three(
        {{.time = 0.0f, .value = 1.0f}, {.time = 1.0f, .value = 4.0f}, {.time = 2.0f, .value = -2.0f}});
    const Curve one({{.time = 5.0f, .value = 7.0f}});
    // A curve without keys evaluates to 0 at the times tried and reports 0 as its first and last
    // time.
    const Curve none;
    struct Case {
        const Curve* curve;
        float time;
        float expected;
    };
    for (const Case& c :
         {Case{&three, -10.0f, 1.0f}, Case{&three, 0.0f, 1.0f}, Case{&three, 1.0f, 4.0f},
          Case{&three, 2.0f, -2.0f}, Case{&three, 1e6f, -2.0f}, Case{&one, -3.0f, 7.0f},
          Case{&one, 5.0f, 7.0f}, Case{&one, 9.0f, 7.0f}, Case{&none, 0.0f, 0.0f}, Case{&none, 3.0f, 0.0f}}) {
        // Compared exactly, because on a key or outside the key range the stored value must come
        // back with no interpolation error.
        EXPECT_EQ(c.curve->Evaluate(c.time), c.expected)
            << "time " << c.time << ", " << c.curve->length() << " keys";
    }
    EXPECT_EQ(none.firstTime(), 0.0f);
    EXPECT_EQ(none.lastTime(), 0.0f);
    EXPECT_EQ(three.firstTime(), 0.0f);
    EXPECT_EQ(three.lastTime(), 2.0f);
}

TEST(CurveTest, KeysAreInsertedInTimeOrderAndDuplicateTimesRefused) {
    Curve curve;
    struct Step {
        float time;
        int expectedIndex;
    };
    // The index returned is the position after sorting, or -1 for a time already present. Adding
    // 2, 0, 1, 3 gives 0, 0, 1, 3; the second 1 is refused; -1 goes to the front; the second 3 is
    // refused. Five keys remain, at times -1 to 3.
    for (const Step s : {Step{2.0f, 0}, Step{0.0f, 0}, Step{1.0f, 1}, Step{3.0f, 3}, Step{1.0f, -1},
                         Step{-1.0f, 0}, Step{3.0f, -1}}) {
        EXPECT_EQ(curve.AddKey(s.time, s.time * 10.0f), s.expectedIndex) << "time " << s.time;
    }
    ASSERT_EQ(curve.length(), 5);
    for (int i = 0; i < curve.length(); ++i) {
        EXPECT_EQ(curve[i].time, static_cast<float>(i - 1));
        EXPECT_EQ(curve[i].value, static_cast<float>(i - 1) * 10.0f);
    }
}

TEST(CurveTest, ConstructorSortsAndKeepsTheFirstKeyAtATime) {
    const Curve curve({{.time = 2.0f, .value = 1.0f},
                       {.time = 0.0f, .value = 2.0f},
                       {.time = 2.0f, .value = 3.0f},
                       {.time = 1.0f, .value = 4.0f}});
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0].value, 2.0f);
    EXPECT_EQ(curve[1].value, 4.0f);
    // Of the two keys at time 2, the one listed first, with value 1, is kept and the one with
    // value 3 is dropped.
    EXPECT_EQ(curve[2].value, 1.0f);
}

TEST(CurveTest, MoveAndRemoveKeepTheKeysSorted) {
    Curve curve(
        {{.time = 0.0f, .value = 0.0f}, {.time = 1.0f, .value = 1.0f}, {.time = 2.0f, .value = 2.0f}});
    // Moving a key can change its index: times 0, 1, 2 become 1, 2, 5, so the moved key ends up
    // last. The following calls use these new positions.
    EXPECT_EQ(curve.MoveKey(0, {.time = 5.0f, .value = 9.0f}), 2);
    EXPECT_EQ(curve[2].value, 9.0f);
    EXPECT_EQ(curve.MoveKey(2, {.time = 1.0f, .value = 8.0f}), -1);  // time taken by another key
    EXPECT_EQ(curve[2].value, 9.0f);
    EXPECT_EQ(curve.MoveKey(1, {.time = 2.0f, .value = 7.0f}), 1);  // same time: replaced in place
    EXPECT_EQ(curve[1].value, 7.0f);
    // Index 3 is just past the last of the three keys, so the move is refused.
    EXPECT_EQ(curve.MoveKey(3, {.time = 9.0f}), -1);
    curve.RemoveKey(0);
    // An index out of range is ignored, so only the removal above takes effect and the keys at 2
    // and 5 are left.
    curve.RemoveKey(7);
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.firstTime(), 2.0f);
    EXPECT_EQ(curve.lastTime(), 5.0f);
    curve.Clear();
    EXPECT_EQ(curve.length(), 0);
}

TEST(CurveTest, SegmentsAreFoundAmongManyKeys) {
    // A zig-zag of straight segments: each probe must land in its own segment.
    Curve curve;
    for (int i = 0; i <= 1000; ++i) {
        const float v = (i % 2 == 0) ? 0.0f : 1.0f;
        const float slope = (i % 2 == 0) ? 1.0f : -1.0f;
        // Each tangent equals the slope of the segment on its side, which makes the cubic a
        // straight line. An even key ends a falling segment and starts a rising one, so its
        // tangents are -1 and 1.
        curve.AddKey({.time = static_cast<float>(i), .value = v, .inTangent = -slope, .outTangent = slope});
    }
    for (int i = 0; i < 1000; ++i) {
        // A quarter of the way along, an even segment has climbed to 0.25 and an odd one has
        // dropped from 1 to 0.75. Landing in a neighbouring segment would therefore give a clearly
        // different value.
        const float rising = (i % 2 == 0) ? 0.25f : 0.75f;
        EXPECT_NEAR(curve.Evaluate(static_cast<float>(i) + 0.25f), rising, 1e-4f) << i;
    }
}

TEST(CurveTest, Factories) {
    const Curve line = Curve::Linear(1.0f, 0.0f, 3.0f, 10.0f);
    const Curve ease = Curve::EaseInOut(1.0f, 0.0f, 3.0f, 10.0f);
    EXPECT_NEAR(line.Evaluate(1.5f), 2.5f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(2.0f), 5.0f, 1e-5f);
    // Time 1.5 is a quarter of the way, where the eased fraction is 0.15625 against 0.25 for the
    // line, giving 1.5625 instead of 2.5.
    EXPECT_NEAR(ease.Evaluate(1.5f), 1.5625f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(2.0f), 5.0f, 1e-5f);
    // Equal start and end times leave no segment to span, so a single key is expected.
    EXPECT_EQ(Curve::Linear(2.0f, 1.0f, 2.0f, 5.0f).length(), 1);
    EXPECT_EQ(Curve::EaseInOut(2.0f, 1.0f, 2.0f, 5.0f).length(), 1);
}

}  // namespace
