/*
 * Checks scalar helpers with tables of inputs and expected results. The rows concentrate on the
 * edges: factors outside 0 to 1, ranges of zero length, angles that wrap and comparisons close to
 * zero.
 */
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(MathUtilTest, Interpolation) {
    struct Case {
        float a, b, t, lerp, unclamped;
    };
    // A factor of 1.5 stops at 10 when clamped and runs on to 15 when not. The last row has a
    // falling range: 4 - 8 * 0.75 = -2.
    for (const Case c : {Case{0.0f, 10.0f, 0.25f, 2.5f, 2.5f}, Case{0.0f, 10.0f, 1.5f, 10.0f, 15.0f},
                         Case{0.0f, 10.0f, -0.5f, 0.0f, -5.0f}, Case{4.0f, -4.0f, 0.75f, -2.0f, -2.0f}}) {
        EXPECT_FLOAT_EQ(engine::Lerp(c.a, c.b, c.t), c.lerp);
        EXPECT_FLOAT_EQ(engine::LerpUnclamped(c.a, c.b, c.t), c.unclamped);
    }
    struct Inverse {
        float a, b, v, expected;
    };
    // A reversed range works too: (2.5 - 10) / (0 - 10) = 0.75. Equal ends would divide by zero,
    // so the result is fixed at 0 whatever the value.
    for (const Inverse c : {Inverse{0.0f, 10.0f, 2.5f, 0.25f}, Inverse{10.0f, 0.0f, 2.5f, 0.75f},
                            Inverse{0.0f, 10.0f, 20.0f, 1.0f}, Inverse{0.0f, 10.0f, -1.0f, 0.0f},
                            Inverse{3.0f, 3.0f, 3.0f, 0.0f}, Inverse{3.0f, 3.0f, 9.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(engine::InverseLerp(c.a, c.b, c.v), c.expected) << c.a << " " << c.b << " " << c.v;
    }
}

TEST(MathUtilTest, RepeatAndDeltaAngle) {
    struct Case {
        float t, length, expected;
    };
    // For -1e-8, adding the length rounds to exactly 360 in float, which would break the rule that
    // the result stays below the length; 0 is expected instead. A zero length also gives 0.
    for (const Case c : {Case{370.0f, 360.0f, 10.0f}, Case{-1.0f, 360.0f, 359.0f}, Case{360.0f, 360.0f, 0.0f},
                         Case{-1e-8f, 360.0f, 0.0f}, Case{2.5f, 1.0f, 0.5f}, Case{-0.25f, 1.0f, 0.75f},
                         Case{5.0f, 0.0f, 0.0f}}) {
        const float r = engine::Repeat(c.t, c.length);
        EXPECT_NEAR(r, c.expected, 1e-4f) << c.t << " mod " << c.length;
        if (c.length > 0.0f) {
            EXPECT_GE(r, 0.0f);
            EXPECT_LT(r, c.length);
        }
    }
    struct Angle {
        float current, target, expected;
    };
    // The result is the shortest turn, above -180 and up to 180 inclusive. From 0 to 190 it is 190
    // - 360 = -170, and from -720 to 725 it is 1445 - 4 * 360 = 5.
    for (const Angle c :
         {Angle{10.0f, 20.0f, 10.0f}, Angle{350.0f, 10.0f, 20.0f}, Angle{10.0f, 350.0f, -20.0f},
          Angle{0.0f, 180.0f, 180.0f}, Angle{0.0f, 190.0f, -170.0f}, Angle{-720.0f, 725.0f, 5.0f},
          Angle{90.0f, 90.0f, 0.0f}}) {
        EXPECT_NEAR(engine::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
    }
}

TEST(MathUtilTest, MoveTowards) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // The step never overshoots: 0 towards 2 by at most 3 stops at 2. A negative step moves away
    // from the target.
    for (const Case c :
         {Case{0.0f, 10.0f, 3.0f, 3.0f}, Case{0.0f, -10.0f, 3.0f, -3.0f}, Case{0.0f, 2.0f, 3.0f, 2.0f},
          Case{5.0f, 5.0f, 1.0f, 5.0f}, Case{0.0f, 10.0f, -1.0f, -1.0f}}) {
        EXPECT_FLOAT_EQ(engine::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
}

TEST(MathUtilTest, Approximately) {
    struct Case {
        float a, b;
        bool expected;
    };
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The tolerance grows with the larger operand, so a gap of 0.5 passes at a million while
    // 0.00001 fails at one. Next to zero it shrinks to a few of the smallest floats, and 1e-7
    // already counts as different.
    for (const Case c :
         {Case{1.0f, 1.0f + 5e-7f, true}, Case{1.0f, 1.00001f, false}, Case{1e6f, 1e6f + 0.5f, true},
          Case{1e6f, 1e6f + 2.0f, false}, Case{0.0f, 0.0f, true}, Case{0.0f, 4.0f * tiny, true},
          Case{0.0f, 1e-7f, false}, Case{-3.0f, 3.0f, false}}) {
        EXPECT_EQ(engine::Approximately(c.a, c.b), c.expected) << c.a << " ~ " << c.b;
        EXPECT_EQ(engine::Approximately(c.b, c.a), c.expected) << c.b << " ~ " << c.a;
    }
}

}  // namespace
