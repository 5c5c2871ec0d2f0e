/*
 * Runs one scripted scene for 300 steps, twice in the same process, and hashes where its objects
 * end up. The two hashes must match each other, and then a stored one. The script is part of the
 * result: changing a number in it or the order in which objects are made can change the stored
 * hash, just as a change in the engine can.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>

#include "PhysicsFixtures.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/WheelJoint.h"

using namespace physics_test;

namespace {

/// Drives a wheel from its FixedUpdate, as the car does: angular impulses of X × step.
class Drive : public Component {
public:
    void FixedUpdate() override {
        // -60 · (1/90) is about -0.67 a step; the negative sign turns the wheel clockwise, which
        // drives the car to the right.
        object().GetComponent<RigidBody>()->AddTorque(-60.0f * static_cast<float>(kStep), ForceMode::Impulse);
    }
};

/// A scripted scene that touches most of the layer: chain ground, a car on wheel joints, stacked boxes, a
/// hinged plank, a concave polygon, a trigger that frees a kinematic rock.
void BuildScene(Scene& scene) {
    MakeChainGround(scene, GroundOutline(400, 0.25f, 0.8f, 12.0f));
    Object& chassis = MakeBox(scene, "Chassis", {3.0f, 2.5f}, {2.0f, 0.5f}, {.mass = 35.0f});
    for (float x : {-0.7f, 0.7f}) {
        // Each wheel's centre is 1.9 = 2.5 - 0.6 high, right on its joint's anchor, so the
        // suspension starts out undisturbed.
        Object& wheel = MakeBall(scene, "Wheel", {3.0f + x, 1.9f}, 0.35f, {.mass = 15.0f, .bullet = true});
        wheel.AddComponent<Drive>();
        chassis.AddComponent<WheelJoint>(
            WheelJointDef{.connectedBody = wheel.GetComponent<RigidBody>(), .anchor = {x, -0.6f}});
    }
    // The 1 m crates are 1.05 m apart, so they start with small gaps and fall into a stack.
    for (int i = 0; i < 4; ++i) {
        MakeBox(scene, "Crate", {12.0f, 2.0f + 1.05f * static_cast<float>(i)}, {1, 1}, {.mass = 2.0f});
    }
    Object& plank = MakeBox(scene, "Plank", {20.0f, 4.0f}, {2.0f, 0.2f});
    // The anchor is the plank's left end, at (19, 4) in the world.
    plank.AddComponent<HingeJoint>(
        HingeJointDef{.anchor = {-1.0f, 0.0f}, .useLimits = true, .lowerAngle = -45.0f, .upperAngle = 45.0f});
    Object& cup = scene.CreateObject("Cup");
    cup.transform().SetPosition({30.0f, 3.0f, 0.0f});
    cup.AddComponent<PolygonCollider>(
        std::vector<glm::vec2>{{-3, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {-2, 1}, {-2, 3}, {-3, 3}});
    MakeBall(scene, "Pebble", {30.3f, 8.0f}, 0.3f);
    Object& rock = MakeBall(scene, "Rock", {8.0f, 6.0f}, 0.5f, {.type = BodyType::Kinematic});
    struct Release : Component {
        Ref<RigidBody> rock;
        void OnTriggerEnter(Collider&) override {
            if (rock) rock->SetType(BodyType::Dynamic);
        }
    };
    Object& zone = MakeStaticBox(scene, "Zone", {6.0f, 2.0f}, {1.0f, 4.0f}, true);
    // The zone covers x = 5.5 to 6.5, in the way of the car that drives up from x = 3.
    zone.AddComponent<Release>().rock = rock.GetComponent<RigidBody>();
}

std::uint64_t HashTransforms(const Scene& scene) {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&](float f) {
        // Hashes the exact bits, so a difference in the last place shows, and even 0 and -0 count
        // as different.
        h ^= std::bit_cast<std::uint32_t>(f);
        h *= 1099511628211ull;
    };
    for (const Object* o : scene.RootObjects()) {
        const glm::vec3 p = o->transform().position();
        const glm::quat q = o->transform().rotation();
        for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) mix(f);
    }
    return h;
}

std::uint64_t Run300() {
    // The settings are shared by the whole process, so they are reset first; otherwise what an
    // earlier test set, such as its layer matrix, would leak into the hash.
    Physics::ResetSettings();
    Scene scene;
    BuildScene(scene);
    HeadlessRunner run(scene, kStep);
    run.RunFrames(300);
    EXPECT_EQ(PhysicsWorld::Of(scene).stepCount(), 300);
    return HashTransforms(scene);
}

TEST(PhysicsDeterminism, ThreeHundredStepsGiveTheStoredHash) {
    const std::uint64_t first = Run300();
    // Checked before the stored value, so that a failure tells chance differences between runs
    // from a real change in behaviour.
    EXPECT_EQ(Run300(), first) << "two runs in one process differ";
    // Recorded on Box2D 2.4.1 (Debian), x86-64; changes when the simulation's behaviour changes.
    constexpr std::uint64_t kGolden = 0xb1dee99aff0da44bull;
    EXPECT_EQ(first, kGolden) << std::hex << "hash 0x" << first;
}

}  // namespace
