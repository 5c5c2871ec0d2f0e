/*
 * Checks the offset paths behind punch and shake tweens, first as bare lists of segments and then
 * through tweens on a real transform. A path is a chain of swings, each with a target offset from
 * the start and a duration, and its last target is zero so that the object comes back exactly.
 * Tables fix the segment values, and single tests cover easing within a segment, delays and
 * rotation. The tween tests step time with the fixture's Animate, often landing on segment
 * boundaries, where the expected value is a plain target.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "TweenFixture.h"
#include "engine/core/Random.h"
#include "engine/tween/OffsetPath.h"

using namespace engine;
using tween_test::TweenFixture;

namespace {

// One row of the punch table. Targets and durations run in parallel, one entry per segment;
// targets are offsets from the start, not from the previous target.
struct PunchCase {
    const char* name;
    float punch;  // along one axis
    float duration;
    int vibrato;
    float elasticity;
    std::vector<float> targets;
    std::vector<float> durations;
};

class PunchTable : public ::testing::TestWithParam<PunchCase> {};

TEST_P(PunchTable, SegmentsMatchTheTabulatedSwings) {
    const PunchCase c = GetParam();
    const OffsetPath path = OffsetPath::Punch({0.0f, c.punch, 0.0f}, c.duration, c.vibrato, c.elasticity);
    ASSERT_EQ(path.segments().size(), c.targets.size());
    for (std::size_t i = 0; i < c.targets.size(); ++i) {
        // The tolerance grows with the punch, since a swing of 360 carries a larger rounding error
        // than one of 0.1.
        EXPECT_NEAR(path.segments()[i].target.y, c.targets[i], 1e-4f * std::fabs(c.punch)) << "segment " << i;
        EXPECT_EQ(path.segments()[i].target.x, 0.0f);
        EXPECT_NEAR(path.segments()[i].duration, c.durations[i], 1e-6f) << "segment " << i;
    }
    EXPECT_NEAR(path.duration(), c.duration, 1e-6f);
    EXPECT_EQ(path.At(c.duration), glm::vec3(0.0f)) << "ends exactly on the start";
}

// The count is vibrato * duration, truncated, but at least 2: 3 * 0.5 gives 1 and becomes 2.
// Segment i of n lasts in proportion to i + 1, so five segments take 1/15 to 5/15 of the time. Its
// target is punch * (1 - i / n), and odd segments are negated and scaled by elasticity: Elastic06
// has -0.1 * 0.8 * 0.6 = -0.048 at i = 1. The last target is replaced by zero.
INSTANTIATE_TEST_SUITE_P(
    Examples, PunchTable,
    ::testing::Values(PunchCase{"Rotation360", 360.0f, 0.5f, 10, 1.0f, {360.0f, -288.0f, 216.0f, -144.0f, 0.0f},
                                {0.5f / 15, 1.0f / 15, 1.5f / 15, 2.0f / 15, 2.5f / 15}},
                      PunchCase{"ScaleNoVibrato", 0.6f, 0.3f, 0, 0.0f, {0.6f, 0.0f}, {0.1f, 0.2f}},
                      PunchCase{"LowVibrato", 0.2f, 0.5f, 3, 0.5f, {0.2f, 0.0f}, {0.5f / 3, 1.0f / 3}},
                      PunchCase{"Elastic06", 0.1f, 0.5f, 10, 0.6f, {0.1f, -0.048f, 0.06f, -0.024f, 0.0f},
                                {0.5f / 15, 1.0f / 15, 1.5f / 15, 2.0f / 15, 2.5f / 15}},
                      // 10 × 0.7f is 7 in single precision (6.99999988 in double would give 6).
                      PunchCase{"SinglePrecisionCount", 1.0f, 0.7f, 10, 0.0f,
                                {1.0f, 0.0f, 5.0f / 7, 0.0f, 3.0f / 7, 0.0f, 0.0f},
                                {0.7f / 28, 1.4f / 28, 2.1f / 28, 2.8f / 28, 3.5f / 28, 4.2f / 28, 4.9f / 28}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PunchPath, EachSegmentEasesOutQuad) {
    const OffsetPath path = OffsetPath::Punch({1.0f, 0.0f, 0.0f}, 0.3f, 0, 1.0f);
    // No vibrato leaves two segments of 0.1 and 0.2 s. Halfway through either, out-quad has
    // covered 1 - 0.5² = 0.75 of the distance, so the way back stands at 0.25.
    EXPECT_NEAR(path.At(0.05f).x, 0.75f, 1e-6f) << "half of the first segment";
    EXPECT_NEAR(path.At(0.2f).x, 0.25f, 1e-6f) << "half of the way back";
}

TEST(PunchPath, ZeroPunchStaysPut) {
    const OffsetPath path = OffsetPath::Punch(glm::vec3(0.0f), 0.5f, 10, 1.0f);
    // A zero vector has no direction to normalise; the exact comparison would also catch a NaN.
    for (float t : {0.0f, 0.1f, 0.3f, 0.5f}) EXPECT_EQ(path.At(t), glm::vec3(0.0f));
}

TEST_F(TweenFixture, PunchScaleIgnoresTheSetEaseAndReturnsToTheStart) {
    Transform& tr = target.transform();
    tr.SetLocalScale(glm::vec3(2.0f));
    // The linear ease is set on purpose: it must not bend the path, which already eases each swing
    // by itself.
    Tweens::PunchScale(tr, glm::vec3(0.6f), 0.3f, 0, 0.0f).SetEase(Ease::Linear);
    Animate(0.05f);
    EXPECT_NEAR(tr.localScale().x, 2.0f + 0.6f * 0.75f, 1e-5f) << "still out-quad within the swing";
    Animate(0.05f);
    EXPECT_NEAR(tr.localScale().x, 2.6f, 1e-5f);
    Animate(0.2f);
    EXPECT_EQ(tr.localScale(), glm::vec3(2.0f));
}

TEST_F(TweenFixture, PunchReadsItsStartAfterTheDelay) {
    Transform& tr = target.transform();
    Tweens::PunchPosition(tr, {0.0f, 1.0f, 0.0f}, 0.3f, 0).SetDelay(0.5f);
    Animate(0.25f);
    // Moved during the delay, so the punch has to swing about y = 5 and not about the position it
    // was created at.
    tr.SetLocalPosition({5.0f, 5.0f, 0.0f});
    // The time left over when the delay ends counts towards the punch: 0.1 s is the whole first
    // swing, giving 5 + 1 = 6.
    Animate(0.25f + 0.1f);
    EXPECT_NEAR(tr.localPosition().y, 6.0f, 1e-5f);
    EXPECT_EQ(tr.localPosition().x, 5.0f);
}

TEST_F(TweenFixture, RotationPunchSwingsAboutY) {
    Transform& tr = target.transform();
    Tweens::PunchRotation(tr, {0.0f, 360.0f, 0.0f}, 0.5f, 10, 1.0f);
    // Boundaries of the first two swings: +360 (a full turn) at 1/30 s, then -288 (= +72) at 0.1 s.
    const auto expectAboutY = [&](float degrees) {
        const glm::quat expected = Transform::Euler({0.0f, degrees, 0.0f});
        // A quaternion and its negative are the same rotation, so only the size of the dot product
        // matters.
        EXPECT_NEAR(std::fabs(glm::dot(tr.localRotation(), expected)), 1.0f, 1e-5f) << degrees;
    };
    Animate(0.5f / 15);
    expectAboutY(360.0f);
    Animate(1.0f / 15);
    expectAboutY(-288.0f);
    Animate(0.4f);
    expectAboutY(0.0f);
}

struct ShakeCase {
    const char* name;
    bool fadeOut;
    int vibrato;
};

class ShakePath : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(ShakePath, SwingsWithinStrengthAndEndsOnTheStart) {
    // A fixed seed gives the same directions on every run.
    Random random(42);
    const ShakeCase c = GetParam();
    const OffsetPath path = OffsetPath::Shake({0.5f, 0.5f, 0.0f}, 1.0f, c.vibrato, 90.0f, c.fadeOut, random);
    const auto& segments = path.segments();
    // Over one second the count equals the vibrato, with a floor of two: one swing out and one
    // back.
    ASSERT_EQ(segments.size(), static_cast<std::size_t>(std::max(2, c.vibrato)));
    const float n = static_cast<float>(segments.size());
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        // The last segment is left out of this loop because it returns to the start. Fading lowers
        // the reach in equal steps: with n = 10, swing 5 reaches 0.5 * (1 - 0.5) = 0.25.
        const float expected = c.fadeOut ? 0.5f * (1.0f - static_cast<float>(i) / n) : 0.5f;
        EXPECT_NEAR(glm::length(segments[i].target), expected, 1e-5f) << "segment " << i;
        // Fading swings also grow longer: the shares i + 1 add up to n(n + 1) / 2, so with n = 10
        // the first takes 2 / 110 of the second. Steady ones share the time equally.
        const float length = c.fadeOut ? 2.0f * static_cast<float>(i + 1) / (n * (n + 1)) : 1.0f / n;
        EXPECT_NEAR(segments[i].duration, length, 1e-6f) << "segment " << i;
        if (i > 0) {
            // The next direction turns by 180° ± up to 90°: never into the same half-plane.
            EXPECT_LE(glm::dot(segments[i].target, segments[i - 1].target), 1e-5f) << "segment " << i;
        }
    }
    EXPECT_EQ(segments.back().target, glm::vec3(0.0f));
    EXPECT_NEAR(path.At(0.5f * segments[0].duration).x, 0.5f * segments[0].target.x, 1e-6f) << "linear";
}

INSTANTIATE_TEST_SUITE_P(Modes, ShakePath,
                         ::testing::Values(ShakeCase{"FadeOut", true, 10}, ShakeCase{"Steady", false, 10},
                                           ShakeCase{"TooFewSwings", true, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenFixture, ShakePositionEndsExactlyOnItsStart) {
    Transform& tr = target.transform();
    const glm::vec3 start(1.25f, -3.5f, 0.75f);
    tr.SetLocalPosition(start);
    bool moved = false;
    // The end position equals the start, so movement has to be noted while the tween runs, and
    // once seen it stays noted.
    Tweens::ShakePosition(tr, 0.4f, glm::vec3(0.3f)).OnUpdate([&] { moved = moved || tr.localPosition() != start; });
    AnimateFrames(24);
    EXPECT_TRUE(moved);
    EXPECT_EQ(tr.localPosition(), start);
}

}  // namespace
