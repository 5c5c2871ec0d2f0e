#include <gtest/gtest.h>

#include "PhysicsFixtures.h"
#include "SandboxScenes.h"
#include "engine/physics/HingeJoint.h"

using namespace physics_test;

namespace {

TEST(PhysicsScenes, TheBridgePartsWhenTheCrateLands) {
    Physics::ResetSettings();
    Scene scene;
    sandbox::FindScene("bridge")->build(scene);
    HeadlessRunner run(scene);
    run.RunSeconds(0.3);
    for (const char* name : {"Plank5", "Plank6"}) {
        EXPECT_GT(scene.Find(name)->transform().position().y, -1.0f)
            << name << " holds before the crate lands";
    }
    run.RunSeconds(3.0);
    int cut = 0;
    for (HingeJoint* h : scene.Find("Plank6")->GetComponents<HingeJoint>()) cut += h->enabled() ? 0 : 1;
    EXPECT_EQ(cut, 1) << "the middle hinge was disabled from the trigger";
    // Parted: the two planks of the cut hinge have come far apart.
    const glm::vec3 gap =
        scene.Find("Plank6")->transform().position() - scene.Find("Plank5")->transform().position();
    EXPECT_GT(glm::length(gap), 3.0f);
    // Each half still hangs from its cliff: limits hold every remaining hinge at ±20° or less.
    for (int i = 2; i <= 10; ++i) {
        const std::string name = "Plank" + std::to_string(i);
        for (HingeJoint* h : scene.Find(name)->GetComponents<HingeJoint>()) {
            // A little give under the crate's impact, as Box2D's limits are solved softly.
            if (h->isActive() && h->useLimits()) {
                EXPECT_LE(std::fabs(h->jointAngle()), 23.0f) << name;
            }
        }
    }
    EXPECT_GT(scene.Find("Plank1")->transform().position().y, -1.5f);
}

TEST(PhysicsScenes, TheCarDrivesAlongTheChainGround) {
    Physics::ResetSettings();
    Scene scene;
    sandbox::FindScene("chain-ground")->build(scene);
    HeadlessRunner run(scene);
    Object* chassis = scene.Find("Car1")->Find("Chassis");
    const float x0 = chassis->transform().position().x;
    run.RunSeconds(10.0);
    EXPECT_GT(chassis->transform().position().x - x0, 40.0f);
    const auto down =
        PhysicsWorld::Of(scene).Raycast(glm::vec2(chassis->transform().position()), {0, -1}, 10.0f, 512u);
    EXPECT_TRUE(down.has_value()) << "still above the ground";
}

}  // namespace
