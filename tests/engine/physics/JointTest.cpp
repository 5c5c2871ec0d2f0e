/*
 * Drives hinge and wheel joints through a headless scene and checks what shows from outside:
 * angles, positions, speeds, the active state and the spring constants. Each test builds its
 * bodies, adds one joint and then runs frames of 1/90 s with one physics step each, so 90 frames
 * make a second. Angles and turning speeds are compared in degrees, with negative meaning
 * clockwise. A connected body has to exist before the joint, because its RigidBody pointer goes
 * into the joint's definition.
 */
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/WheelJoint.h"

using namespace physics_test;

namespace {

class Joints : public PhysicsTest {
protected:
    // Declared before the runner, which is built from it: members are initialised in declaration
    // order.
    Scene scene;
    HeadlessRunner run{scene, kStep};
};

TEST_F(Joints, AHingeLimitSetAtRunTimeHolds) {
    // A plank pinned to the world at its left end swings down; limits switched on mid-swing stop it at -30°.
    Object& plank = MakeBox(scene, "Plank", {1, 0}, {2, 0.2f});
    // The anchor is local to the plank: centre (1, 0) plus (-1, 0) puts the pin at the world
    // origin.
    auto& hinge = plank.AddComponent<HingeJoint>(HingeJointDef{.anchor = {-1.0f, 0.0f}});
    run.RunFrames(3);
    ASSERT_TRUE(hinge.isActive());
    // Three frames start the swing without reaching -30°, so the limits go on while the plank is
    // still inside them.
    EXPECT_LT(hinge.jointAngle(), 0.0f);
    EXPECT_GT(hinge.jointAngle(), -30.0f);
    hinge.SetLimits(30.0f, -30.0f);  // either order
    hinge.SetUseLimits(true);
    // Keeps the deepest angle of the whole swing, since the final reading alone would miss an
    // overshoot past the limit.
    float lowest = 0.0f;
    for (int i = 0; i < 180; ++i) {
        run.Frame();
        lowest = std::min(lowest, hinge.jointAngle());
    }
    EXPECT_GT(lowest, -30.5f);
    EXPECT_NEAR(hinge.jointAngle(), -30.0f, 0.3f) << "rests on its limit";
    EXPECT_NEAR(plank.GetComponent<RigidBody>()->rotation(), -30.0f, 0.3f);
    // Wider limits at run time: it drops further.
    hinge.SetLimits(-60.0f, 60.0f);
    run.RunFrames(180);
    EXPECT_NEAR(hinge.jointAngle(), -60.0f, 0.5f);
}

TEST_F(Joints, DisablingAHingeLetsGoAndEnablingPinsAgain) {
    Object& plank = MakeBox(scene, "Plank", {1, 0}, {2, 0.2f});
    auto& hinge = plank.AddComponent<HingeJoint>(HingeJointDef{.anchor = {-1.0f, 0.0f}});
    run.RunFrames(30);
    auto& rb = *plank.GetComponent<RigidBody>();
    const float pinnedY = rb.worldCenterOfMass().y;
    hinge.SetEnabled(false);
    EXPECT_FALSE(hinge.isActive());
    run.RunFrames(30);
    EXPECT_LT(rb.worldCenterOfMass().y, pinnedY - 1.0f) << "falls freely";
    hinge.SetEnabled(true);
    EXPECT_TRUE(hinge.isActive());
    // The plank is tilted by now, yet the angle reads 0: a joint made anew takes the current pose
    // as its zero.
    EXPECT_NEAR(hinge.jointAngle(), 0.0f, 1e-4f) << "the new joint measures from where it was made";
}

TEST_F(Joints, HingeBetweenTwoBodiesFollowsAConnectedBodyThatComesBack) {
    Object& a = MakeBox(scene, "A", {0, 0}, {1, 0.2f}, {.type = BodyType::Static});
    Object& b = MakeBox(scene, "B", {1, 0}, {1, 0.2f});
    // B's centre (1, 0) plus the anchor (-0.5, 0) gives (0.5, 0), where B's left edge meets A's
    // right edge.
    auto& hinge = b.AddComponent<HingeJoint>(HingeJointDef{.connectedBody = a.GetComponent<RigidBody>(),
                                                           .anchor = {-0.5f, 0.0f},
                                                           .useLimits = true,
                                                           .lowerAngle = -10.0f,
                                                           .upperAngle = 10.0f});
    run.RunFrames(90);
    EXPECT_NEAR(hinge.jointAngle(), -10.0f, 0.3f);
    // The connected body's component is switched off and on: its joint is rebuilt on the next step.
    a.GetComponent<RigidBody>()->SetEnabled(false);
    // The joint goes inactive at once, without a step; only its return is checked after a frame.
    EXPECT_FALSE(hinge.isActive());
    a.GetComponent<RigidBody>()->SetEnabled(true);
    run.Frame();
    EXPECT_TRUE(hinge.isActive());
}

TEST_F(Joints, WheelJointSpringFollowsTheMasses) {
    Object& chassis = MakeBox(scene, "Chassis", {0, 2}, {2, 0.5f}, {.mass = 50.0f});
    Object& wheel = MakeBall(scene, "Wheel", {0.8f, 1.4f}, 0.3f, {.mass = 5.0f});
    auto& joint =
        chassis.AddComponent<WheelJoint>(WheelJointDef{.connectedBody = wheel.GetComponent<RigidBody>(),
                                                       .anchor = {0.8f, -0.6f},
                                                       .frequency = 2.0f,
                                                       .dampingRatio = 0.7f});
    // Both bodies can move, so the spring acts on the reduced mass 50 * 5 / 55 = 4.545. With w =
    // 2π * 2 = 12.566 rad/s the stiffness is 4.545 * w² = 717.8 and the damping 2 * 4.545 * 0.7 *
    // w = 79.97.
    ASSERT_TRUE(joint.isActive());
    // Measured with b2LinearStiffness on Box2D 2.4.1.
    EXPECT_NEAR(joint.stiffness(), 717.789f, 1e-2f);
    EXPECT_NEAR(joint.damping(), 79.968f, 1e-2f);
    wheel.GetComponent<RigidBody>()->SetMass(15.0f);
    run.Frame();
    // The same formulas with the heavier wheel: m = 11.54, stiffness about 1822, damping about
    // 203.
    const float m = 50.0f * 15.0f / 65.0f;
    const float w = 2.0f * 3.14159265f * 2.0f;
    EXPECT_NEAR(joint.stiffness(), m * w * w, 1e-2f) << "recomputed after the mass changed";
    EXPECT_NEAR(joint.damping(), 2.0f * m * 0.7f * w, 1e-2f);
}

TEST_F(Joints, WheelJointAxisIsAuthoredInTheWorld) {
    // A chassis turned by 90°: a vertical world axis is its local x axis. The wheel may only move vertically.
    Object& chassis = MakeBox(scene, "Chassis", {0, 0}, {2, 0.5f}, {.type = BodyType::Static});
    // Turned before the joint is added: the local anchor (-1, 0) then lies at world (0, -1), on
    // the wheel's centre. An axis read as local would point sideways here.
    chassis.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    Object& wheel = MakeBall(scene, "Wheel", {0, -1}, 0.3f, {.mass = 5.0f});
    auto& joint = chassis.AddComponent<WheelJoint>(WheelJointDef{
        .connectedBody = wheel.GetComponent<RigidBody>(), .anchor = {-1.0f, 0.0f}, .frequency = 0.0f});
    // This push would carry a free wheel 1 unit along x in 30 frames, so x staying at 0 shows that
    // the joint holds it.
    wheel.GetComponent<RigidBody>()->SetVelocity({3.0f, 0.0f});
    run.RunFrames(30);
    EXPECT_NEAR(wheel.GetComponent<RigidBody>()->position().x, 0.0f, 1e-3f);
    EXPECT_LT(wheel.GetComponent<RigidBody>()->position().y, -1.5f)
        << "no spring: it falls freely along the axis";
    EXPECT_LT(joint.jointTranslation(), -0.5f);
}

TEST_F(Joints, WheelMotorTurnsTheWheelInDegreesPerSecond) {
    Object& chassis = MakeBox(scene, "Chassis", {0, 0}, {2, 0.5f}, {.type = BodyType::Static});
    // Angular drag is off so that it cannot pull the settled speed away from the motor's target.
    Object& wheel = MakeBall(scene, "Wheel", {0.8f, -0.6f}, 0.3f, {.mass = 5.0f, .angularDrag = 0.0f});
    chassis.AddComponent<WheelJoint>(WheelJointDef{.connectedBody = wheel.GetComponent<RigidBody>(),
                                                   .anchor = {0.8f, -0.6f},
                                                   .useMotor = true,
                                                   .motorSpeed = -360.0f});
    run.RunFrames(30);
    EXPECT_NEAR(wheel.GetComponent<RigidBody>()->angularVelocity(), -360.0f, 1.0f);
}

}  // namespace
