/*
 * Steps a damped follower frame by frame and checks its speed of approach, its speed cap, that it
 * never passes the target and that a zero time step is harmless. Position is returned and velocity
 * is updated through a reference, so both must be carried from one call to the next for the motion
 * to continue. The vector forms are held to the same behaviour as the scalar one.
 */
#include "engine/math/SmoothDamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// An infinite maximum speed leaves the motion uncapped, for the overloads that take a cap before
// the time step.
constexpr float kNoCap = std::numeric_limits<float>::infinity();

TEST(SmoothDampTest, ReachesTheMeasuredValuesAtSixtyFrames) {
    struct Case {
        int frames;
        float expected;
    };
    // Eighteen frames last exactly one smooth time of 0.3 s, so the smooth time is not the time of
    // arrival: about 59 percent of the way is covered by then.
    for (const Case c : {Case{18, 0.593f}, Case{60, 0.990f}}) {  // 0.3 s and 1 s
        float x = 0.0f;
        float v = 0.0f;
        for (int i = 0; i < c.frames; ++i) {
            x = engine::SmoothDamp(x, 1.0f, v, 0.3f, kFrame);
        }
        EXPECT_NEAR(x, c.expected, 1e-3f) << c.frames << " frames";
    }
}

TEST(SmoothDampTest, VectorFormsFollowTheScalarFormAlongALine) {
    // Unit directions, here (0.6, -0.8), so that a dot product gives the distance travelled along
    // the line and can be compared with the scalar position.
    const glm::vec2 dir2 = glm::normalize(glm::vec2(3.0f, -4.0f));
    const glm::vec3 dir3 = glm::normalize(glm::vec3(1.0f, 2.0f, -2.0f));
    float x = 0.0f, v = 0.0f;
    glm::vec2 p2(0.0f), v2(0.0f);
    glm::vec3 p3(0.0f), v3(0.0f);
    for (int i = 0; i < 90; ++i) {
        x = engine::SmoothDamp(x, 5.0f, v, 0.4f, 8.0f, kFrame);
        p2 = engine::SmoothDamp(p2, 5.0f * dir2, v2, 0.4f, 8.0f, kFrame);
        p3 = engine::SmoothDamp(p3, 5.0f * dir3, v3, 0.4f, 8.0f, kFrame);
        ASSERT_NEAR(glm::dot(p2, dir2), x, 1e-4f) << i;
        ASSERT_NEAR(glm::dot(p3, dir3), x, 1e-4f) << i;
        // What is left after removing the part along the line is sideways drift, which should be
        // zero.
        ASSERT_NEAR(glm::length(p2 - glm::dot(p2, dir2) * dir2), 0.0f, 1e-5f) << i;
    }
}

TEST(SmoothDampTest, MaxSpeedCapsTheSpeed) {
    // A target far away: the spring settles at exactly the capped speed.
    struct Case {
        float maxSpeed;
        float smoothTime;
    };
    for (const Case c : {Case{2.0f, 0.3f}, Case{0.5f, 1.0f}, Case{10.0f, 0.1f}}) {
        float x = 0.0f, v = 0.0f;
        glm::vec2 p(0.0f), pv(0.0f);
        // Far enough that no case gets near it: the fastest covers about 100 units in the 600
        // frames.
        const glm::vec2 far(1000.0f, 1000.0f);
        float step = 0.0f;
        float pathStep = 0.0f;
        for (int i = 0; i < 600; ++i) {
            const float before = x;
            const glm::vec2 pBefore = p;
            x = engine::SmoothDamp(x, 1000.0f, v, c.smoothTime, c.maxSpeed, kFrame);
            p = engine::SmoothDamp(p, far, pv, c.smoothTime, c.maxSpeed, kFrame);
            step = x - before;
            pathStep = glm::length(p - pBefore);
            // At 2 units per second a frame may cover 2 / 60, about 0.033 units; the extra 0.1
            // percent absorbs float rounding.
            ASSERT_LE(step, c.maxSpeed * kFrame * 1.001f) << i;
            // The cap is on the distance, not per axis: the diagonal moves no faster than an axis.
            ASSERT_LE(pathStep, c.maxSpeed * kFrame * 1.001f) << i;
        }
        // The discrete step settles a little below the cap (by about omega * dt / 4 of it).
        EXPECT_GT(step, 0.9f * c.maxSpeed * kFrame);
        EXPECT_GT(pathStep, 0.9f * c.maxSpeed * kFrame);
    }
}

TEST(SmoothDampTest, NeverPassesTheTarget) {
    struct Case {
        float start;
        float target;
        float velocity;  // initial, units per second
        float smoothTime;
        float deltaTime;
    };
    // These rows provoke an overshoot: a high starting velocity in either direction, a time step
    // ten times the smooth time, and a smooth time of zero.
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 0.3f, kFrame},    {0.0f, 1.0f, 50.0f, 0.3f, kFrame},
        {5.0f, -2.0f, -80.0f, 0.2f, kFrame}, {0.0f, 1.0f, 0.0f, 0.01f, 0.1f},
        {3.0f, 2.0f, 0.0f, 0.0f, kFrame},    {-1.0f, 4.0f, 10.0f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        float x = c.start;
        float v = c.velocity;
        // The sign lets one inequality serve both directions. Going from 5 to -2 it is -1, so x =
        // -1 gives -1 * 1, which is not positive and so has not passed the target.
        const float side = c.target > c.start ? 1.0f : -1.0f;
        for (int i = 0; i < 300; ++i) {
            x = engine::SmoothDamp(x, c.target, v, c.smoothTime, kNoCap, c.deltaTime);
            ASSERT_LE(side * (x - c.target), 0.0f) << "from " << c.start << " step " << i;
            ASSERT_TRUE(std::isfinite(v));
        }
        EXPECT_NEAR(x, c.target, 1e-3f);
    }
    glm::vec2 p(0.0f), pv(30.0f, 30.0f);
    const glm::vec2 target(1.0f, 1.0f);
    for (int i = 0; i < 300; ++i) {
        p = engine::SmoothDamp(p, target, pv, 0.3f, kNoCap, kFrame);
        // The motion runs from the origin along the target vector, so a positive dot product means
        // the point has gone beyond it; the small margin is for rounding.
        ASSERT_LE(glm::dot(p - target, target), 1e-6f) << i;
    }
}

TEST(SmoothDampTest, ZeroDeltaTimeChangesNothing) {
    struct Case {
        float current;
        float target;
        float velocity;
    };
    for (const Case c : {Case{1.0f, 1.0f, 0.0f}, Case{0.0f, 1.0f, 2.5f}, Case{3.0f, -1.0f, 0.0f}}) {
        float v = c.velocity;
        EXPECT_EQ(engine::SmoothDamp(c.current, c.target, v, 0.3f, 0.0f), c.current);
        // The velocity must survive the pause as well. Deriving it from a distance divided by the
        // time step would give NaN here, and that would spread into every later frame.
        EXPECT_EQ(v, c.velocity);
        glm::vec3 pv(c.velocity);
        const glm::vec3 p =
            engine::SmoothDamp(glm::vec3(c.current), glm::vec3(c.target), pv, 0.3f, kNoCap, 0.0f);
        EXPECT_EQ(p, glm::vec3(c.current));
        EXPECT_EQ(pv, glm::vec3(c.velocity));
    }
    // Sitting on the target and then resuming: the velocity stays usable.
    float x = 1.0f, v = 0.0f;
    x = engine::SmoothDamp(x, 1.0f, v, 0.3f, 0.0f);
    // The target moves away after the paused frame, so a velocity spoiled by that frame would show
    // up in this normal step.
    x = engine::SmoothDamp(x, 2.0f, v, 0.3f, kFrame);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_GT(x, 1.0f);
}

}  // namespace
