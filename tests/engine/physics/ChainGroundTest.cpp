/*
 * Puts boxes, balls and wheels on chain outlines and concave polygons and checks where they come
 * to rest or how they roll. Most tests build the ground first, drop one body on it, run long
 * enough for it to settle and compare its height with the surface plus its half size. The
 * direction of an outline matters throughout, because Box2D's chains are solid on one side only.
 * The other tests cover bad outlines and warming up the world before its first step.
 */
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"
#include "engine/core/Log.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/WheelJoint.h"

using namespace physics_test;

namespace {

class ChainGround : public PhysicsTest {
protected:
    Scene scene;
    HeadlessRunner run{scene, kStep};
};

TEST_F(ChainGround, ABoxAtRestStaysAtRest) {
    // Resting across chain vertices on a gentle slope with friction: no creep, no jitter, and it sleeps.
    std::vector<glm::vec2> outline;
    // 41 points from (-10, 0) to (10, 2): a slope of 0.1, about 6 degrees. With a vertex every 0.5
    // m, the 1.2 m box always lies across at least two of them.
    for (int i = 0; i <= 40; ++i)
        outline.push_back({-10.0f + 0.5f * static_cast<float>(i), 0.05f * static_cast<float>(i)});
    outline.push_back({10.0f, -5.0f});
    outline.push_back({-10.0f, -5.0f});
    MakeChainGround(scene, outline);
    Object& box = MakeBox(scene, "Box", {0.1f, 1.6f}, {1.2f, 0.6f}, {.mass = 20.0f});
    auto& rb = *box.GetComponent<RigidBody>();
    // One second to land and settle; the next three seconds must then show no movement beyond the
    // tolerances.
    run.RunFrames(90);
    const glm::vec2 settled = rb.position();
    const float angle = rb.rotation();
    run.RunFrames(270);
    EXPECT_NEAR(rb.position().x, settled.x, 1e-3f);
    EXPECT_NEAR(rb.position().y, settled.y, 1e-3f);
    EXPECT_NEAR(rb.rotation(), angle, 0.05f);
    EXPECT_TRUE(rb.IsSleeping());
    EXPECT_LT(glm::length(rb.velocity()), 1e-3f);
}

TEST_F(ChainGround, AFastWheelOnA2000PointOutlineNeitherSnagsNorTunnels) {
    // Rolling hills with points every 0.25 m, as the terrain builder makes them (clockwise: reversed here).
    const std::vector<glm::vec2> outline = GroundOutline(2000, 0.25f, 1.5f, 25.0f);
    Object& ground = MakeChainGround(scene, outline);
    EXPECT_EQ(ground.GetComponent<ChainCollider>()->builtPointCount(), 2000);
    // At 35 m/s the wheel covers about 0.39 m a step, more than the 0.25 m between points and
    // nearly its own radius, so it passes over whole edges within one step.
    Object& wheel = MakeBall(scene, "Wheel", {2.0f, 2.5f}, 0.4f, {.mass = 15.0f, .bullet = true});
    wheel.GetComponent<CircleCollider>()->SetMaterial(PhysicsMaterial{.friction = 1.0f});
    auto& rb = *wheel.GetComponent<RigidBody>();
    rb.SetVelocity({35.0f, 0.0f});
    // Spin that matches the speed, so that the wheel starts by rolling and not by slipping: 35 /
    // 0.4 = 87.5 rad/s. It is negative because rolling to the right is clockwise.
    rb.SetAngularVelocity(-35.0f / 0.4f * 57.29578f);
    // Must agree with the amplitude and wavelength passed to GroundOutline above, or the
    // tunnelling check compares with the wrong hill.
    const auto groundY = [](float x) { return 1.5f * std::sin(x * 6.2831853f / 25.0f); };
    float slowest = 100.0f;
    int frames = 0;
    // The frame limit ends the loop if the wheel gets stuck. 2000 frames are about 22 s, so
    // getting across takes an average of some 21.5 m/s.
    while (rb.position().x < 480.0f && frames < 2000) {
        // Keep it spinning the way a driven wheel does.
        rb.AddTorque(-400.0f, ForceMode::Force);
        run.Frame();
        ++frames;
        const glm::vec2 p = rb.position();
        // Compares the wheel's centre, which rides about 0.4 m above the surface, so this fails
        // only once the wheel is truly through.
        ASSERT_GT(p.y, groundY(p.x) - 0.05f) << "through the ground at x = " << p.x;
        // The first third of a second is left out because the wheel is still dropping onto the
        // hill.
        if (frames > 30) slowest = std::min(slowest, rb.velocity().x);
    }
    EXPECT_GE(rb.position().x, 480.0f) << "got across";
    EXPECT_GT(slowest, 10.0f) << "a snag on a vertex would stop it dead";
}

TEST_F(ChainGround, AClockwiseLoopIsReversedSoItsOutsideIsSolid) {
    // Top surface left to right, then the underside back: clockwise.
    MakeChainGround(scene, {{-5, 0}, {5, 0}, {5, -2}, {-5, -2}});
    Object& ball = MakeBall(scene, "Ball", {0, 2}, 0.5f);
    run.RunFrames(120);
    EXPECT_NEAR(ball.GetComponent<RigidBody>()->position().y, 0.5f, 0.02f);
}

TEST_F(ChainGround, OpenChainsAreSolidOnTheRightOfTheirDirection) {
    Object& line = scene.CreateObject("Line");
    // Going towards -x, the right-hand side is +y. The chain is not a loop, so its direction is
    // kept as given.
    line.AddComponent<ChainCollider>(std::vector<glm::vec2>{{5, 0}, {-5, 0}},
                                     false);  // right to left: solid above
    Object& ball = MakeBall(scene, "Ball", {0, 2}, 0.5f);
    run.RunFrames(120);
    EXPECT_NEAR(ball.GetComponent<RigidBody>()->position().y, 0.5f, 0.02f);
}

TEST_F(ChainGround, DegenerateInputIsCleanedNotFatal) {
    LogCapture capture;
    Log::SetEcho(false);
    // Nine points go in and five come out: the second lies 1 mm from the first, (0, 0) is doubled,
    // one is NaN, and the last falls back onto the first across the seam. The single (0, 0) left
    // stays although it lies on a straight line.
    std::vector<glm::vec2> outline{{-5, 0}, {-4.999f, 0.0001f}, {0, 0},         {0, 0}, {NAN, 3}, {5, 0},
                                   {5, -2}, {-5, -2},           {-5.002f, 0.0f}};
    Object& ground = MakeChainGround(scene, outline);
    EXPECT_EQ(ground.GetComponent<ChainCollider>()->builtPointCount(), 5);
    Object& tiny = scene.CreateObject("Tiny");
    // All three points lie within about 2 mm and merge, leaving too few for a loop.
    tiny.AddComponent<ChainCollider>(std::vector<glm::vec2>{{0, 0}, {0.001f, 0}, {0.002f, 0.001f}}, true);
    EXPECT_TRUE(capture.Contains("Chain collider has too few points: Tiny"));
    Object& flat = scene.CreateObject("Flat");
    flat.AddComponent<PolygonCollider>(std::vector<glm::vec2>{{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(capture.Contains("Polygon collider has no area: Flat"));
    Log::SetEcho(true);
    // Shows that the cleaned ground is still solid and that the refused colliders left nothing in
    // the ball's way.
    Object& ball = MakeBall(scene, "Ball", {0, 2}, 0.5f);
    run.RunFrames(90);
    EXPECT_NEAR(ball.GetComponent<RigidBody>()->position().y, 0.5f, 0.02f);
}

TEST_F(ChainGround, AConcavePolygonHoldsABallInItsHollow) {
    Object& cup = scene.CreateObject("Cup");
    auto& poly = cup.AddComponent<PolygonCollider>(
        std::vector<glm::vec2>{{-3, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {-2, 1}, {-2, 3}, {-3, 3}});
    // Box2D polygons are convex, so the U shape needs at least two pieces. Its convex hull would
    // close the top at y = 3 and hold the ball at 3.5; the real floor at 1 holds it at 1.5.
    EXPECT_GE(poly.pieceCount(), 2);
    Object& ball = MakeBall(scene, "Ball", {0, 4}, 0.5f);
    run.RunFrames(120);
    EXPECT_NEAR(ball.GetComponent<RigidBody>()->position().y, 1.5f, 0.02f)
        << "rests on the inner floor, not the hull";
}

TEST_F(ChainGround, PrewarmDoesTheBroadPhaseWorkWithoutMovingAnything) {
    MakeChainGround(scene, GroundOutline(2000, 0.25f, 1.5f, 25.0f));
    // Places the centre one radius above the hill at x = 2, so the wheel touches the ground from
    // the start and there is a contact for Prewarm to find.
    Object& wheel = MakeBall(scene, "Wheel", {2.0f, 1.5f * std::sin(2.0f * 6.2831853f / 25.0f) + 0.4f}, 0.4f);
    std::vector<std::string> log;
    wheel.AddComponent<Journal>(log);
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    world.Prewarm();
    EXPECT_EQ(wheel.GetComponent<RigidBody>()->velocity(), glm::vec2(0.0f));
    EXPECT_TRUE(log.empty()) << "notifications wait for a real step";
    run.Frame();
    EXPECT_EQ(Count(log, "CollisionEnter Ground"), 1);
}

}  // namespace
