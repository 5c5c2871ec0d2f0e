/*
 * Checks the random generator against fixed outputs, edge cases and statistics. Every generator
 * gets a fixed seed, so the draws repeat from run to run and a statistical bound does not fail now
 * and then by chance. Integer ranges exclude their upper bound, while float ranges may return
 * either end, and the tests hold the two to different rules.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {

using engine::Random;

TEST(RandomTest, MatchesThePublishedPcg32Sequence) {
    // pcg32-demo seeded with state 42 on stream 54.
    Random random(42);
    // Pinning the raw outputs catches a change in seeding or stepping that would still look random
    // to the statistical tests.
    for (const std::uint32_t expected :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
        EXPECT_EQ(random.NextU32(), expected);
    }
}

TEST(RandomTest, SameSeedSameSequence) {
    for (const std::uint64_t seed : {0ULL, 1ULL, 42ULL, 0xdeadbeefcafef00dULL}) {
        Random a(seed);
        Random b(seed);
        // Starts from another seed and moves on by one draw, so Seed has to reset the whole state
        // to match a fresh generator.
        Random reseeded(seed + 1);
        reseeded.NextU32();
        reseeded.Seed(seed);
        for (int i = 0; i < 100; ++i) {
            const std::uint32_t x = a.NextU32();
            EXPECT_EQ(b.NextU32(), x);
            EXPECT_EQ(reseeded.NextU32(), x);
        }
    }
    Random one(1);
    Random two(2);
    int same = 0;
    for (int i = 0; i < 100; ++i) {
        same += one.NextU32() == two.NextU32() ? 1 : 0;
    }
    // Two unrelated 32-bit draws agree about once in 2^32, so even a single match in 100 would be
    // rare.
    EXPECT_LT(same, 3);
}

TEST(RandomTest, IntRangeStaysBelowMaxAndHitsEveryValue) {
    struct Case {
        int min;
        int max;
    };
    constexpr int kIntMin = std::numeric_limits<int>::min();
    constexpr int kIntMax = std::numeric_limits<int>::max();
    // The upper bound is exclusive, so {10, 11} can yield just 10. The last two cases sit at the
    // ends of int, where arithmetic on the bounds overflows easily.
    for (const Case c : {Case{0, 6}, Case{-3, 4}, Case{10, 11}, Case{0, 100}, Case{kIntMin, kIntMin + 3},
                         Case{kIntMax - 3, kIntMax}}) {
        Random random(7);
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int r = random.Range(c.min, c.max);
            ASSERT_GE(r, c.min);
            ASSERT_LT(r, c.max);
            seen.insert(r);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(static_cast<std::int64_t>(c.max) - c.min))
            << "[" << c.min << ", " << c.max << ")";
    }
    Random random(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 64; ++i) {
        // This range is 2^32 - 1 values wide, which does not fit in an int. Seeing both signs
        // shows that the width was not cut down.
        const int r = random.Range(kIntMin, kIntMax);
        ASSERT_LT(r, kIntMax);
        negative |= r < 0;
        positive |= r > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, IntRangeIsEvenlySpread) {
    // A span that does not divide 2^32 would show a modulo bias; 3 * 2^30 makes it as large as it gets (2:1
    // between the low and the high third of the range).
    Random random(11);
    constexpr int kDraws = 300000;
    constexpr int kLow = std::numeric_limits<int>::min();
    constexpr int kThird = 1 << 30;
    int lowThird = 0;
    for (int i = 0; i < kDraws; ++i) {
        // [-2^31, 2^30) spans 3 * 2^30 values.
        lowThird += random.Range(kLow, kThird) < kLow + kThird ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(lowThird) / kDraws, 1.0 / 3.0, 0.005);

    std::array<int, 10> counts{};
    for (int i = 0; i < 100000; ++i) {
        ++counts[static_cast<std::size_t>(random.Range(0, 10))];
    }
    for (const int n : counts) {
        EXPECT_NEAR(n, 10000, 400);
    }
}

TEST(RandomTest, EmptyRangesReturnTheLowerBound) {
    Random random(5);
    EXPECT_EQ(random.Range(4, 4), 4);
    // Reversed integer bounds count as empty. Reversed float bounds are a real range, as the case
    // {5, -5} in the next test shows.
    EXPECT_EQ(random.Range(9, 2), 9);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(-0.0f, 0.0f), 0.0f);
}

TEST(RandomTest, FloatRangeStaysWithinItsBoundsAndReachesThem) {
    struct Case {
        float a;
        float b;
    };
    // Floats near 1000 lie about 0.00006 apart, so the fourth case has few possible results. Its
    // tolerance of about 0.000001 is smaller than that gap, so both bounds must be hit exactly.
    for (const Case c : {Case{0.0f, 1.0f}, Case{-5.0f, 5.0f}, Case{5.0f, -5.0f}, Case{1000.0f, 1000.001f},
                         Case{-1e30f, 1e30f}}) {
        Random random(9);
        const float lo = std::min(c.a, c.b);
        const float hi = std::max(c.a, c.b);
        float seenLo = hi;
        float seenHi = lo;
        for (int i = 0; i < 100000; ++i) {
            const float r = random.Range(c.a, c.b);
            ASSERT_GE(r, lo);
            ASSERT_LE(r, hi);
            seenLo = std::min(seenLo, r);
            seenHi = std::max(seenHi, r);
        }
        EXPECT_LT(seenLo - lo, (hi - lo) * 1e-3f);
        EXPECT_LT(hi - seenHi, (hi - lo) * 1e-3f);
    }
    Random random(13);
    double sum = 0.0;
    for (int i = 0; i < 100000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += static_cast<double>(v);
    }
    EXPECT_NEAR(sum / 100000.0, 0.5, 0.005);
}

TEST(RandomTest, ChanceHasItsProbability) {
    struct Case {
        float p;
        double expected;
        double tolerance;
    };
    // Probabilities outside 0 to 1 act like the nearer end, and a tolerance of zero demands
    // exactly none or all of the 100000 draws. For 0.001 about 100 hits are expected, give or take
    // 50.
    for (const Case c :
         {Case{0.0f, 0.0, 0.0}, Case{1.0f, 1.0, 0.0}, Case{-1.0f, 0.0, 0.0}, Case{2.0f, 1.0, 0.0},
          Case{0.25f, 0.25, 0.01}, Case{0.9f, 0.9, 0.01}, Case{0.001f, 0.001, 0.0005}}) {
        Random random(17);
        int hits = 0;
        for (int i = 0; i < 100000; ++i) {
            hits += random.Chance(c.p) ? 1 : 0;
        }
        EXPECT_NEAR(hits / 100000.0, c.expected, c.tolerance) << "p = " << c.p;
    }
}

TEST(RandomTest, CirclePoints) {
    Random random(19);
    std::array<int, 4> quadrants{};
    glm::vec2 mean(0.0f);
    int inInnerHalf = 0;
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec2 p = random.InsideUnitCircle();
        const float r2 = p.x * p.x + p.y * p.y;
        ASSERT_LE(r2, 1.0f);
        // Points spread evenly over the area land here a quarter of the time; drawing the radius
        // evenly would put half of them here.
        inInnerHalf += r2 <= 0.25f ? 1 : 0;  // a quarter of the area
        mean += p;
        const glm::vec2 d = random.OnUnitCircle();
        ASSERT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 1.0f, 1e-6f);
        // A negative x adds 1 and a negative y adds 2, so a point with both negative counts in
        // slot 3.
        const std::size_t quadrant = (d.x >= 0.0f ? 0u : 1u) + (d.y >= 0.0f ? 0u : 2u);
        ++quadrants[quadrant];
    }
    EXPECT_NEAR(static_cast<double>(inInnerHalf) / kDraws, 0.25, 0.01);
    EXPECT_NEAR(mean.x / kDraws, 0.0f, 0.01f);
    EXPECT_NEAR(mean.y / kDraws, 0.0f, 0.01f);
    for (const int n : quadrants) {
        EXPECT_NEAR(n, 0.25 * kDraws, 0.025 * kDraws);
    }
}

TEST(RandomTest, GlobalIsOneSharedSource) {
    Random::Global().Seed(42);
    EXPECT_EQ(&Random::Global(), &Random::Global());
    // The first output for seed 42 again, which shows that seeding through one call reaches the
    // generator the next call returns.
    EXPECT_EQ(Random::Global().NextU32(), 0xa15c02b7u);
}

}  // namespace
