/*
 * Steps small scenes by 1/90 s at a time and compares body state with numbers worked out by hand
 * or measured. Each test gets a fresh scene from the fixture, sets state through the rigid body or
 * the transform, runs frames and reads both back. Where a test reads a value with no frame in
 * between, the call itself must have taken effect at once. Most bodies have gravity switched off
 * so that only the effect under test moves them.
 */
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"

using namespace physics_test;

namespace {

class Body : public PhysicsTest {
protected:
    // Declared first because run and world are initialised from it. Members are destroyed in
    // reverse order, so the scene also outlives the runner.
    Scene scene;
    // The frame is as long as the physics step, so one Frame() is one step and 90 of them are a
    // second.
    HeadlessRunner run{scene, kStep};
    PhysicsWorld& world = PhysicsWorld::Of(scene);
};

// Measured on Box2D 2.4.1 at h = 1/90: v / (1 + h·drag) per step.
TEST_F(Body, DragMatchesMeasuredNumbers) {
    Object& o = MakeBall(scene, "Ball", {0, 0}, 0.5f,
                         {.linearDrag = 1.0f, .angularDrag = 0.5f, .gravityScale = 0.0f});
    auto& rb = *o.GetComponent<RigidBody>();
    rb.SetVelocity({10.0f, 0.0f});
    rb.SetAngularVelocity(2.0f * 57.29578f);  // 2 rad/s
    // One step of drag: 10 / (1 + 1/90) = 9.890110 m/s, and 2 / (1 + 0.5/90) = 1.988950 rad/s.
    run.Frame();
    EXPECT_NEAR(rb.velocity().x, 9.890110f, 1e-5f);
    EXPECT_NEAR(rb.angularVelocity() / 57.29578f, 1.988950f, 1e-5f);
}

TEST_F(Body, AngularVelocityReadsInDegreesTorqueGoesUnconverted) {
    // Density 2 on a circle of radius 0.5: I = π·2·0.5⁴/2 = 0.19635 kg·m².
    const RigidBodyDef def{.useAutoMass = true, .angularDrag = 0.0f, .gravityScale = 0.0f};
    // With useAutoMass the mass comes from the collider's density, so the density set below
    // decides the inertia. A and B are 5 m apart and never touch.
    Object& a = MakeBall(scene, "A", {0, 0}, 0.5f, def);
    Object& b = MakeBall(scene, "B", {5, 0}, 0.5f, def);
    a.GetComponent<CircleCollider>()->SetDensity(2.0f);
    b.GetComponent<CircleCollider>()->SetDensity(2.0f);
    auto& ra = *a.GetComponent<RigidBody>();
    auto& rb = *b.GetComponent<RigidBody>();
    EXPECT_NEAR(ra.inertia(), 0.19635f, 1e-5f);
    ra.AddTorque(-100.0f, ForceMode::Force);
    // Both calls give the same change of spin: -100 · (1/90) / 0.19635 = -5.6588 rad/s, read back
    // as about -324 degrees per second. Had the torque been converted from degrees, the result
    // would be some 57 times smaller.
    rb.AddTorque(-100.0f * static_cast<float>(kStep), ForceMode::Impulse);
    run.Frame();
    EXPECT_NEAR(ra.angularVelocity(), -5.658842f * 57.29578f, 1e-2f);
    EXPECT_NEAR(rb.angularVelocity(), ra.angularVelocity(), 1e-3f)
        << "impulse X·h acts like force X over a step";
}

TEST_F(Body, ImpulseOfXTimesStepActsLikeForceX) {
    // The mass is solved backwards from the expected speed: 10 N over 1/90 s must give 0.212207
    // m/s, so m = 10 / 90 / 0.212207 = 0.5236 kg.
    Object& a =
        MakeBox(scene, "A", {0, 0}, {1, 1}, {.mass = 1.0f / 0.212207f / 90.0f * 10.0f, .gravityScale = 0.0f});
    // B is built from A's own definition, so both masses are equal and the two speeds can be
    // compared directly.
    Object& b = MakeBox(scene, "B", {5, 0}, {1, 1}, a.GetComponent<RigidBody>()->def());
    a.GetComponent<RigidBody>()->AddForce({10.0f, 0.0f}, ForceMode::Force);
    b.GetComponent<RigidBody>()->AddForce({10.0f * static_cast<float>(kStep), 0.0f}, ForceMode::Impulse);
    run.Frame();
    EXPECT_NEAR(a.GetComponent<RigidBody>()->velocity().x, 0.212207f, 1e-5f);
    EXPECT_FLOAT_EQ(b.GetComponent<RigidBody>()->velocity().x, a.GetComponent<RigidBody>()->velocity().x);
}

TEST_F(Body, AForceAtAPointOffTheCentreSpins) {
    Object& o = MakeBox(scene, "Box", {0, 0}, {2, 2}, {.gravityScale = 0.0f});
    auto& rb = *o.GetComponent<RigidBody>();
    // The arguments are the force, then the world point. Pushing (0, 1) at (1, 0) gives a turning
    // moment of 1·1 - 0·0 = +1, which is counter-clockwise. The impulse shows without a step, and
    // a speed of 1 m/s means that the body's mass is 1.
    rb.AddForceAtPosition({0.0f, 1.0f}, {1.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_GT(rb.angularVelocity(), 0.0f) << "pushing up on the right turns counter-clockwise";
    EXPECT_NEAR(rb.velocity().y, 1.0f, 1e-6f);
}

// Box2D resets the mass to the densities' on these calls; the game's mass must survive them.
TEST_F(Body, SetMassSurvivesFreezeRotationTypeSwitchAndNewColliders) {
    Object& o = MakeBall(scene, "Wheel", {0, 0}, 0.5f, {.mass = 20.0f});
    auto& rb = *o.GetComponent<RigidBody>();
    EXPECT_FLOAT_EQ(rb.mass(), 20.0f);
    rb.SetFreezeRotation(true);
    EXPECT_FLOAT_EQ(rb.mass(), 20.0f);
    EXPECT_FLOAT_EQ(rb.inertia(), 0.0f);
    // The inertia was 0 while frozen, so it has to be worked out again here: 20 · 0.25 / 2 = 2.5.
    rb.SetFreezeRotation(false);
    // The shape's inertia scaled by the set mass: m·r²/2.
    EXPECT_NEAR(rb.inertia(), 20.0f * 0.25f / 2.0f, 1e-4f);
    // Box2D gives a kinematic body no mass and recomputes it from the densities on the way back to
    // dynamic, so the 20 kg must be put back after the second switch.
    rb.SetType(BodyType::Kinematic);
    rb.SetType(BodyType::Dynamic);
    EXPECT_FLOAT_EQ(rb.mass(), 20.0f);
    // Adds 3 · 0.2 = 0.6 m² of shape. Its density must not add to the total; it only changes how
    // the 20 kg are spread.
    o.AddComponent<BoxCollider>(glm::vec2(3.0f, 0.2f));
    EXPECT_FLOAT_EQ(rb.mass(), 20.0f);
}

TEST_F(Body, KinematicThenDynamic) {
    Object& o = MakeBox(scene, "Box", {0, 10}, {1, 1}, {.mass = 5.0f});
    auto& rb = *o.GetComponent<RigidBody>();
    run.RunFrames(9);
    const float falling = rb.velocity().y;
    ASSERT_LT(falling, -0.5f);
    rb.SetType(BodyType::Kinematic);
    EXPECT_FLOAT_EQ(rb.velocity().y, falling) << "switching to kinematic keeps the velocity";
    // Replaces the falling speed the body kept from its dynamic time; otherwise it would go on
    // sinking even without gravity. One second at 1 m/s then carries it 1 m along x.
    rb.SetVelocity({1.0f, 0.0f});
    const glm::vec2 before = rb.position();
    run.RunFrames(90);
    EXPECT_NEAR(rb.position().y, before.y, 1e-5f) << "kinematic bodies ignore gravity";
    EXPECT_NEAR(rb.position().x, before.x + 1.0f, 1e-3f);
    rb.SetType(BodyType::Dynamic);
    EXPECT_FLOAT_EQ(rb.mass(), 5.0f);
    EXPECT_FLOAT_EQ(rb.velocity().x, 1.0f);
    run.RunFrames(9);
    EXPECT_LT(rb.velocity().y, -0.5f) << "dynamic again: it falls";
    rb.SetType(BodyType::Static);
    EXPECT_EQ(rb.velocity(), glm::vec2(0.0f)) << "going static stops it";
}

TEST_F(Body, FreezeXKeepsXExactWhileYMoves) {
    // On a slope, contacts push sideways: the frozen x must still not move at all.
    Object& ramp = scene.CreateObject("Ramp");
    ramp.transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    ramp.AddComponent<BoxCollider>(glm::vec2(20.0f, 1.0f));
    Object& o = MakeBox(scene, "Box", {0.37f, 4.0f}, {1, 1}, {.freezeX = true});
    auto& rb = *o.GetComponent<RigidBody>();
    // A sideways impulse on top of the slope's push: the freeze has to cancel velocity the game
    // gives as well as what contacts give.
    rb.AddForce({50.0f, 0.0f}, ForceMode::Impulse);
    float lowest = 4.0f;
    for (int i = 0; i < 180; ++i) {
        run.Frame();
        // Compared exactly, not within a tolerance: even a rounding error in the last bit, adding
        // up over 180 steps, would be drift. The transform must show the same value as the body.
        ASSERT_EQ(rb.position().x, 0.37f) << "step " << i;
        ASSERT_EQ(o.transform().position().x, 0.37f);
        lowest = std::min(lowest, rb.position().y);
    }
    // Guards against a hollow pass, since x would also stay exact if the body never moved at all.
    EXPECT_LT(lowest, 2.0f) << "y moved: it fell onto the ramp";
}

TEST_F(Body, FreezeAllHoldsEverything) {
    Object& o = MakeBox(scene, "Box", {1, 2}, {1, 1});
    auto& rb = *o.GetComponent<RigidBody>();
    // Lets the box pick up speed first, so the freeze has to stop a moving body and not just hold
    // a resting one.
    run.RunFrames(5);
    rb.SetFreezeAll(true);
    const glm::vec2 p = rb.position();
    run.RunFrames(30);
    EXPECT_EQ(rb.position(), p);
    EXPECT_FLOAT_EQ(rb.angularVelocity(), 0.0f);
}

TEST_F(Body, DeactivatedObjectLeavesTheSimulationAndComesBackWithItsVelocity) {
    Object& o = MakeBox(scene, "Box", {0, 0}, {1, 1}, {.gravityScale = 0.0f});
    auto& rb = *o.GetComponent<RigidBody>();
    rb.SetVelocity({3.0f, 0.0f});
    // Something in its way while it is gone does not touch it.
    MakeStaticBox(scene, "Wall", {1.5f, 0}, {1, 4});
    // The wall's near face is at x = 1 and the box's right face at 0.5. At 3 m/s for 60 steps the
    // box would travel 2 m and hit it, so staying at 0 shows that it really left the simulation.
    o.SetActive(false);
    EXPECT_FALSE(rb.isSimulated());
    run.RunFrames(60);
    EXPECT_EQ(rb.position(), glm::vec2(0.0f)) << "not simulated while inactive";
    o.transform().SetPosition({-5.0f, 0.0f, 0.0f});
    // On return the body takes its place from the transform and its speed from before. One step
    // later it is at -5 + 3/90 = -4.9667.
    o.SetActive(true);
    EXPECT_TRUE(rb.isSimulated());
    run.Frame();
    EXPECT_NEAR(rb.position().x, -5.0f + 3.0f * static_cast<float>(kStep), 1e-5f)
        << "moved while away: follows";
    EXPECT_FLOAT_EQ(rb.velocity().x, 3.0f);
}

TEST_F(Body, TransformMovedByGameCodeTeleportsTheBody) {
    Object& o = MakeBox(scene, "Box", {0, 0}, {1, 1}, {.gravityScale = 0.0f});
    auto& rb = *o.GetComponent<RigidBody>();
    run.Frame();
    o.transform().SetPosition({4.0f, 2.0f, 7.0f});
    o.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // The body has no velocity and no gravity, so this step takes over the new pose and adds
    // nothing to it.
    run.Frame();
    EXPECT_NEAR(rb.position().x, 4.0f, 1e-6f);
    EXPECT_NEAR(rb.position().y, 2.0f, 1e-6f);
    EXPECT_NEAR(rb.rotation(), 90.0f, 1e-4f);
    EXPECT_FLOAT_EQ(o.transform().position().z, 7.0f) << "z is the game's, physics keeps it";
}

TEST_F(Body, InterpolatedTransformLiesBetweenTheLastTwoSteps) {
    // 60 frames a second over 90 steps: frames alternate one and two steps.
    HeadlessRunner frames(scene, 1.0 / 60.0);
    Object& o = MakeBox(scene, "Box", {0, 0}, {1, 1}, {.gravityScale = 0.0f});
    auto& rb = *o.GetComponent<RigidBody>();
    rb.SetVelocity({9.0f, 0.0f});  // 0.1 m per step
    for (int i = 0; i < 12; ++i) {
        frames.Frame();
        // The part of a step by which the clock is past the last one, from 0 to 1. The shown
        // position trails the body by the rest of that step: with the body at 0.1 and alpha 0.5,
        // the transform shows 0.1 - 0.5 · 0.1 = 0.05.
        const float alpha = scene.clock().interpolation;
        const float shown = o.transform().position().x;
        EXPECT_NEAR(shown, rb.position().x - (1.0f - alpha) * 0.1f, 1e-4f) << "frame " << i;
    }
    // The shown motion is even: 0.15 m a frame.
    const float x0 = o.transform().position().x;
    frames.Frame();
    EXPECT_NEAR(o.transform().position().x - x0, 0.15f, 1e-4f);
    // Without interpolation the transform takes the body's own position, so the two agree whatever
    // alpha is.
    rb.SetInterpolate(false);
    frames.Frame();
    EXPECT_FLOAT_EQ(o.transform().position().x, rb.position().x);
}

TEST_F(Body, MovePositionCarriesAKinematicBodyThroughTheStep) {
    Object& pusher = MakeBox(scene, "Pusher", {0, 0}, {1, 1}, {.type = BodyType::Kinematic});
    Object& box = MakeBox(scene, "Box", {1.2f, 0}, {1, 1}, {.gravityScale = 0.0f});
    auto& k = *pusher.GetComponent<RigidBody>();
    for (int i = 1; i <= 30; ++i) {
        // The target is an absolute position and is given anew before each step. 0.05 m a step is
        // 4.5 m/s; the gap to the box is 0.2 m, so they meet after about four steps and the box is
        // pushed from then on.
        k.MovePosition({0.05f * static_cast<float>(i), 0.0f});
        run.Frame();
    }
    EXPECT_NEAR(k.position().x, 1.5f, 1e-4f);
    EXPECT_EQ(k.velocity(), glm::vec2(0.0f)) << "the move's velocity lasts one step";
    EXPECT_GT(box.GetComponent<RigidBody>()->position().x, 2.0f) << "pushed out of the way";
}

TEST_F(Body, SleepAndWake) {
    Object& o = MakeBox(scene, "Box", {0, 0}, {1, 1}, {.gravityScale = 0.0f});
    auto& rb = *o.GetComponent<RigidBody>();
    rb.Sleep();
    EXPECT_TRUE(rb.IsSleeping());
    rb.WakeUp();
    EXPECT_FALSE(rb.IsSleeping());
    // Put back to sleep so that the next check shows the force waking it and not the WakeUp()
    // above.
    rb.Sleep();
    rb.AddForce({1.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_FALSE(rb.IsSleeping()) << "forces wake the body";
}

TEST_F(Body, ColliderOnAChildAttachesToTheBodyAboveIt) {
    Object& car = MakeBox(scene, "Car", {0, 0}, {2, 1}, {.mass = 10.0f, .gravityScale = 0.0f});
    Object& bumper = scene.CreateObject("Bumper", &car);
    // The child sits 1.5 m right of the car, so its 1 m wide box spans x = 1 to 2 in the world.
    // The car's set mass of 10 stays the total for both colliders.
    bumper.transform().SetLocalPosition({1.5f, 0.0f, 0.0f});
    auto& c = bumper.AddComponent<BoxCollider>(glm::vec2(1.0f, 1.0f));
    auto& rb = *car.GetComponent<RigidBody>();
    EXPECT_EQ(c.attachedRigidBody(), &rb);
    EXPECT_EQ(rb.attachedColliders().size(), 2u);
    EXPECT_FLOAT_EQ(rb.mass(), 10.0f);
    const Bounds2D b = c.bounds();
    EXPECT_NEAR(b.min.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.max.x, 2.0f, 1e-5f);
    // Without its body the child collider stands alone, static, where it is.
    scene.Destroy(rb);
    run.Frame();
    EXPECT_EQ(c.attachedRigidBody(), nullptr);
    EXPECT_NEAR(c.bounds().center().x, 1.5f, 1e-5f);
}

TEST_F(Body, ScaleReachesTheShapes) {
    Object& o = scene.CreateObject("Scaled");
    o.transform().SetLocalScale({2.0f, 3.0f, 1.0f});
    o.transform().SetPosition({1.0f, 1.0f, 0.0f});
    auto& box = o.AddComponent<BoxCollider>(glm::vec2(1.0f, 1.0f));
    // The offset is in local units and scales too: 0.5 · 2 = 1 puts the centre at x = 2, and a
    // width of 1 · 2 = 2 gives 1 to 3.
    box.SetOffset({0.5f, 0.0f});
    const Bounds2D b = box.bounds();
    EXPECT_NEAR(b.min.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.max.x, 3.0f, 1e-5f);
    EXPECT_NEAR(b.size().y, 3.0f, 1e-5f);
    // A circle stays round under uneven scale and takes the larger factor: 0.5 · max(2, 3) = 1.5,
    // a diameter of 3.
    auto& circle = o.AddComponent<CircleCollider>(0.5f);
    EXPECT_NEAR(circle.bounds().size().x, 3.0f, 1e-5f) << "radius × max(|sx|, |sy|)";
}

}  // namespace
