/*
 * Checks the transform hierarchy on bare scenes, with no frames run: world placement is read
 * straight after local values or parents change. The expected numbers follow from applying scale,
 * then rotation, then translation at the parent.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldFollowsTheParentChain) {
    Scene scene;
    Object& car = scene.CreateObject("Car");
    Object& wheel = scene.CreateObject("Wheel", &car);
    wheel.transform().SetLocalPosition({1, 0, 0});
    car.transform().SetPosition({10, 2, 0});
    car.transform().SetLocalEulerAngles({0, 0, 90});
    car.transform().SetLocalScale({2, 2, 2});
    // The local offset (1, 0, 0) is doubled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0),
    // then moved by (10, 2, 0).
    ExpectNear(wheel.transform().position(), {10, 4, 0});
    ExpectNear(wheel.transform().eulerAngles(), {0, 0, 90});
    ExpectNear(wheel.transform().lossyScale(), {2, 2, 2});
    ExpectNear(car.transform().InverseTransformPoint(wheel.transform().position()), {1, 0, 0});
    wheel.transform().SetPosition({10, 0, 0});
    // The inverse path: the offset from the car is (0, -2, 0), which turns back to (-2, 0, 0) and
    // halves to (-1, 0, 0).
    ExpectNear(wheel.transform().localPosition(), {-1, 0, 0});
}

TEST(Transform, ReparentingKeepsOrResetsTheWorldPlacement) {
    Scene scene;
    Object& a = scene.CreateObject("A");
    a.transform().SetPosition({5, 0, 0});
    a.transform().SetLocalEulerAngles({0, 0, 30});
    Object& b = scene.CreateObject("B");
    b.transform().SetPosition({7, 1, 0});
    b.SetParent(&a, true);
    ExpectNear(b.transform().position(), {7, 1, 0});
    // Keeping the world placement means the local rotation has to cancel the parent's 30 degrees.
    ExpectNear(b.transform().eulerAngles(), {0, 0, 0});
    b.SetParent(nullptr, false);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_TRUE(a.children().empty());
    // Refused: a cycle.
    LogCapture log;
    b.SetParent(&a);
    // Only this second call closes the loop, since b already sits under a; a must stay a root.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_TRUE(log.Contains("own descendant"));
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        glm::vec3 in, out;
    };
    for (const Case& c : {Case{{0, 0, -90}, {0, 0, 270}}, Case{{0, 0, 450}, {0, 0, 90}}, Case{{10, 20, 30}, {10, 20, 30}},
                          Case{{0, 360, 0}, {0, 0, 0}}}) {
        const glm::vec3 e = Transform::ToEuler(Transform::Euler(c.in));
        for (int i = 0; i < 3; ++i) {
            // Compares the angles around the circle, so a result of 359.9999 counts as equal to 0.
            const float d = std::fmod(std::fabs(e[i] - c.out[i]), 360.0f);
            EXPECT_LT(std::min(d, 360.0f - d), 1e-3f) << "axis " << i << " of " << c.in.z;
        }
    }
}

TEST(Transform, FindByPathAndActivationFollowsTheNewParent) {
    Scene scene;
    Object& root = scene.CreateObject("Root");
    Object& body = scene.CreateObject("Body", &root);
    Object& wheel = scene.CreateObject("Wheel", &body);
    EXPECT_EQ(root.Find("Body/Wheel"), &wheel);
    EXPECT_EQ(root.Find("Body/Nope"), nullptr);
    EXPECT_EQ(root.FindDeep("Wheel"), &wheel);
    Object& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    wheel.SetParent(&hidden);
    EXPECT_FALSE(wheel.activeInHierarchy());
}

}  // namespace
