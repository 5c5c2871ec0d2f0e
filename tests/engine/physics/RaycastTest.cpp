/*
 * Casts rays into small hand-placed scenes and checks which collider is reported, where, and with
 * what normal. Layers come first, since a ray's mask decides what it can see; later tests cover
 * starts inside a shape, the static entry point and the debug drawing of rays. Most scenes are
 * laid out so that the expected distance can be worked out from the box edges. Colliders are hit
 * right after they are created, without running a frame.
 */
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"
#include "engine/physics/PolygonCollider.h"

using namespace physics_test;

namespace {

class Rays : public PhysicsTest {
protected:
    Scene scene;
    HeadlessRunner run{scene, kStep};
    // Must follow the scene in declaration order, as it is looked up from it during construction.
    PhysicsWorld& world = PhysicsWorld::Of(scene);
};

TEST_F(Rays, LayersAndNames) {
    EXPECT_EQ(Physics::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Physics::NameToLayer("Terrain"), 9);
    EXPECT_EQ(Physics::NameToLayer("Nope"), -1);
    EXPECT_EQ(Physics::LayerName(4), "Water");
    EXPECT_EQ(Physics::LayerName(40), "");
    // All 32 bits but bit 2, the "Ignore Raycast" layer.
    EXPECT_EQ(Physics::kDefaultRaycastLayers, 0xFFFFFFFBu);
    EXPECT_EQ(Physics::GetMask({"Terrain", "Water"}), 512u + 16u);
    // The highest set bit wins: 512 | 4 has bits 9 and 2 and gives 9. An empty mask has no layer
    // and gives -1.
    const std::pair<std::uint32_t, int> highest[] = {{0u, -1},       {1u, 0},           {512u, 9},
                                                     {512u | 4u, 9}, {0x80000000u, 31}, {~0u, 31}};
    for (auto [mask, layer] : highest) EXPECT_EQ(Physics::LayerFromLayermask(mask), layer) << mask;
}

TEST_F(Rays, HitsTheRightLayerWithDistanceAndNormal) {
    // Down onto a ground at y = 0 through a box on "Ignore Raycast" and a trigger on the default layer.
    Object& ground = MakeStaticBox(scene, "Ground", {0, -0.5f}, {20, 1});
    ground.SetLayer(Physics::kTerrainLayer);
    MakeStaticBox(scene, "Bounds", {0, 3}, {4, 1}).SetLayer(Physics::kIgnoreRaycastLayer);
    Object& zone = MakeStaticBox(scene, "Zone", {0, 6}, {1, 1}, true);

    auto hit = world.Raycast({0.5f, 10}, {0, -2}, 20.0f);  // the direction is normalised
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &zone) << "rays see triggers";
    // The zone's top is at 6.5, so 10 - 6.5 = 3.5. Without normalising, the direction of length 2
    // would skew this figure.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-5f);

    // Clearing bit 0 takes out the zone's layer, so the ray can reach the ground.
    hit = world.Raycast({0.5f, 10}, {0, -1}, 20.0f, Physics::kDefaultRaycastLayers & ~1u);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &ground) << "the Ignore Raycast box is skipped by default";
    EXPECT_NEAR(hit->distance, 10.0f, 1e-5f);
    // The fraction is relative to the ray's length: 10 / 20.
    EXPECT_NEAR(hit->fraction, 0.5f, 1e-6f);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-5f) << "no skin on ray casts";
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-6f);
    // The ground is a collider without a RigidBody, so users of a hit must expect null here.
    EXPECT_EQ(hit->rigidBody, nullptr);

    hit = world.Raycast({0.5f, 10}, {0, -1}, 20.0f, 1u << Physics::kIgnoreRaycastLayer);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 6.5f, 1e-5f) << "asked for explicitly, it is hit";

    // The ray ends at y = 5, well above the ground at 0.
    EXPECT_FALSE(world.Raycast({0.5f, 10}, {0, -1}, 5.0f, 512u).has_value()) << "too short";
    EXPECT_FALSE(world.Raycast({0.5f, 10}, {0, 0}, 5.0f).has_value()) << "no direction";

    // A slanted hit on a 45° face.
    Object& wedge = scene.CreateObject("Wedge");
    // The sloping face lies on x + y = 24, so a ray at y = 1 meets it at x = 23, with the normal
    // (1, 1) / √2.
    wedge.AddComponent<PolygonCollider>(std::vector<glm::vec2>{{20, 0}, {24, 0}, {20, 4}});
    hit = world.Raycast({30, 1}, {-1, 0}, 20.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &wedge);
    EXPECT_NEAR(hit->point.x, 23.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(hit->normal.y, 0.70710678f, 1e-5f);
}

// A ray that starts inside a box, circle or polygon reports it at once, facing back along the ray; a chain
// loop is hollow, so from inside the ray hits its edge from behind, with the normal towards the origin.
TEST_F(Rays, StartingInsideACollider) {
    Object& box = MakeStaticBox(scene, "Box", {0, 0}, {2, 2});
    auto hit = world.Raycast({0.2f, 0.3f}, {1, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &box);
    EXPECT_EQ(hit->fraction, 0.0f);
    EXPECT_EQ(hit->distance, 0.0f);
    EXPECT_EQ(hit->point, glm::vec2(0.2f, 0.3f));
    // There is no surface to take a normal from, so it is the reversed ray direction, with
    // distance 0 and the origin as the point.
    EXPECT_EQ(hit->normal, glm::vec2(-1.0f, 0.0f));

    Object& ball = MakeBall(scene, "Ball", {10, 0}, 1.0f);
    hit = world.Raycast({10.5f, 0}, {0, 1}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &ball);
    EXPECT_EQ(hit->normal, glm::vec2(0.0f, -1.0f));
    // Bit 3 is not the ball's layer; the mask is applied to the inside check as well.
    EXPECT_FALSE(world.Raycast({10.5f, 0}, {0, 1}, 10.0f, 1u << 3).has_value())
        << "masked out: not inside either";

    MakeChainGround(scene, {{20, -5}, {30, -5}, {30, 5}, {20, 5}});
    hit = world.Raycast({25, 0}, {1, 0}, 10.0f, 512u);
    ASSERT_TRUE(hit.has_value());
    // From x = 25 to the loop's right edge at x = 30.
    EXPECT_NEAR(hit->distance, 5.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-6f);
}

TEST_F(Rays, StaticConvenienceUsesTheCurrentScene) {
    MakeStaticBox(scene, "Box", {0, 0}, {2, 2});
    // No scene is passed in: the fixture's scene serves as the current one. The box's left face is
    // at x = -1, so the distance is 4.
    const auto hit = Physics::Raycast({-5, 0}, {1, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 4.0f, 1e-5f);
}

TEST_F(Rays, RaysOfTheFrameReachTheDebugDraw) {
    MakeStaticBox(scene, "Box", {0, 0}, {2, 2});
    MakeBall(scene, "Ball", {0, 3}, 0.5f);
    // The frame runs before the casts, because the next one discards the rays recorded so far.
    run.Frame();
    world.Raycast({-5, 0}, {1, 0}, 10.0f);
    world.Raycast({-5, 10}, {1, 0}, 10.0f);
    DebugDrawList list;
    world.CollectDebugDraw(list);
    ASSERT_EQ(list.rays.size(), 2u);
    EXPECT_TRUE(list.rays[0].hit);
    EXPECT_NEAR(list.rays[0].to.x, -1.0f, 1e-5f);
    EXPECT_FALSE(list.rays[1].hit);
    EXPECT_EQ(list.lines.size(), 4u) << "the box's four edges";
    EXPECT_EQ(list.circles.size(), 1u);
    run.Frame();
    // Emptied first, so that rays from the earlier collection cannot be taken for new ones.
    list.Clear();
    world.CollectDebugDraw(list);
    EXPECT_TRUE(list.rays.empty()) << "rays are kept for the frame they were cast in";
}

}  // namespace
