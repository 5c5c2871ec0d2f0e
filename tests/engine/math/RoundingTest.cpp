/*
 * Checks rounding to the nearest integer with ties going to the even neighbour, for a double and a
 * float entry point. Beyond plain ties it covers products whose result depends on the precision
 * they were formed in, and inputs that no integer can represent.
 */
#include "engine/math/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double v;
        std::int64_t expected;
    };
    // The large row is a true tie, since a double still holds the half at 1e15, and it goes down
    // to the even number.
    const Case cases[] = {{0.5, 0},  {1.5, 2},    {2.5, 2},   {3.5, 4},
                          {-0.5, 0}, {-1.5, -2},  {-2.5, -2}, {0.49, 0},
                          {0.51, 1}, {2.4999, 2}, {-2.6, -3}, {1e15 + 0.5, 1000000000000000},
                          {0.0, 0},  {7.0, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::RoundHalfEven(c.v), c.expected) << c.v;
        // Larger values are skipped because a float cannot hold the half and the result would not
        // fit an int.
        if (std::abs(c.v) < 1e6) {
            EXPECT_EQ(engine::RoundHalfEvenToInt(static_cast<float>(c.v)), c.expected) << c.v;
        }
    }
}

// Amounts are fraction * amount formed in float; the float's own value is rounded. Several of these would
// round the other way if the product were formed in double from the float fraction.
TEST(RoundingTest, FloatTimesIntProducts) {
    struct Case {
        float fraction;
        int amount;
        int expected;
        std::int64_t ifFormedInDouble;
    };
    const Case cases[] = {
        {0.5f, 5, 2, 2},   {0.5f, 3, 2, 2},    {0.25f, 2, 0, 0}, {1.5f, 3, 4, 4},   {-0.5f, 5, -2, -2},
        {0.1f, 25, 2, 3},  {0.1f, 5, 0, 1},    {0.7f, 5, 4, 3},  {0.35f, 10, 4, 3}, {0.05f, 10, 0, 1},
        {0.85f, 10, 8, 9}, {0.95f, 10, 10, 9}, {0.3f, 15, 4, 5}, {0.65f, 10, 6, 6}, {0.55f, 10, 6, 6},
    };
    for (const Case& c : cases) {
        // The product must be rounded to float before it is rounded to an integer. 0.1f is
        // slightly more than 0.1, so times 25 in double it lies just above 2.5 and gives 3, while
        // the float product is exactly 2.5 and gives 2. 0.7f is slightly less than 0.7, so with 5
        // the results are 3 and 4.
        const float product = c.fraction * static_cast<float>(c.amount);
        EXPECT_EQ(engine::RoundHalfEvenToInt(product), c.expected) << c.fraction << " x " << c.amount;
        EXPECT_EQ(engine::RoundHalfEven(static_cast<double>(c.fraction) * c.amount), c.ifFormedInDouble)
            << c.fraction << " x " << c.amount;
    }
}

TEST(RoundingTest, OutOfRangeSaturatesAndNaNIsZero) {
    const float nanf = std::numeric_limits<float>::quiet_NaN();
    const float inff = std::numeric_limits<float>::infinity();
    EXPECT_EQ(engine::RoundHalfEvenToInt(nanf), 0);
    EXPECT_EQ(engine::RoundHalfEvenToInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(engine::RoundHalfEvenToInt(-inff), std::numeric_limits<int>::min());
    // This float is exactly the lowest int, so it is in range and must come through unchanged.
    EXPECT_EQ(engine::RoundHalfEvenToInt(-2147483648.0f), std::numeric_limits<int>::min());
    EXPECT_EQ(engine::RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
    // 1e19 is beyond the 64-bit limit of about 9.22e18, so the result stops at that limit.
    EXPECT_EQ(engine::RoundHalfEven(1e19), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(engine::RoundHalfEven(-1e19), std::numeric_limits<std::int64_t>::min());
}

}  // namespace
