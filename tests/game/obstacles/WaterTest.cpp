// Water: the buoyant force's shares, drag in and out of water, and the splash's reach.
#include <gtest/gtest.h>

#include <memory>

#include "World/Obstacles/FloatingObject.h"
#include "World/Obstacles/ObstacleLayers.h"
#include "World/Obstacles/ObstacleTemplates.h"
#include "World/Obstacles/WaterElement.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace Tarvo {
namespace {

// Builds one water volume and drops bodies in, on and beside it. The force tests call BuoyantForce
// directly on floaters that no frame has moved, so their numbers follow from the given position
// and size alone. The others run frames and read what contact with the water did: drag, velocity,
// or splash objects in the scene. The volume spans x -5 to 5 and y -2 to 2, and the expected
// values are worked out from those edges.
constexpr float kG = 9.81f;

class WaterTest : public ::testing::Test {
protected:
    WaterTest() {
        engine::Log::SetEcho(false);
        engine::Physics::ResetSettings();
        ObstacleTemplates::RegisterAll();
        // A volume 10 wide and 4 deep centred on the origin: its surface at y = 2.
        engine::Object& root = scene->CreateDormantRoot("Water");
        ObstacleTemplates::BuildWaterVolume(root, 10.0f, 4.0f);
        scene->WakeDormantRoot(root);
        // Both pointers belong to the scene's objects and are valid only until the destructor
        // resets it.
        water = root.GetComponent<engine::BoxCollider>();
        element = root.GetComponent<WaterElement>();
    }
    ~WaterTest() override {
        scene.reset();
        engine::Log::SetEcho(true);
    }

    // The authored drags, 3 and 2, differ from both the wet and the dry values, so a test can tell
    // which of the three a body has. The collider gets the same size as the volume, and the
    // rotation is in degrees.
    FloatingObject& Floater(glm::vec2 at, glm::vec2 volume, float multiplier = 1.0f, float rotation = 0.0f) {
        engine::Object& o = scene->CreateObject("Floater");
        o.transform().SetPosition({at, 0.0f});
        o.transform().SetEulerAngles({0.0f, 0.0f, rotation});
        auto& body = o.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.mass = 1.0f, .linearDrag = 3.0f, .angularDrag = 2.0f});
        o.AddComponent<engine::BoxCollider>(volume);
        auto& floating = o.AddComponent<FloatingObject>();
        floating.m_rigidbody2D = body;
        floating.m_volume = volume;
        floating.m_waterDensityMultiplier = multiplier;
        return floating;
    }
    int Splashes() const {
        int n = 0;
        // Looks at root objects only and matches by name, so any splash still alive is counted,
        // including one from an earlier case.
        for (const engine::Object* o : scene->RootObjects()) n += o->name() == ObstacleTemplates::kSplash ? 1 : 0;
        return n;
    }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    engine::HeadlessRunner runner{*scene};
    engine::BoxCollider* water = nullptr;
    WaterElement* element = nullptr;
};

TEST_F(WaterTest, TheForceFollowsThePartOfTheBoxUnderWater) {
    struct Case {
        const char* what;
        glm::vec2 at;
        glm::vec2 volume;
        float multiplier;
        float force;
    };
    // Expected force: g times the box's area times the multiplier times the shares of its width
    // and height inside the water. "Half under" spans y 1 to 3 against a surface at 2, so half of
    // its area of 2 counts. The 12 wide box keeps 10/12 of its width, which leaves g times 10.
    const std::vector<Case> cases{
        {"fully immersed", {0.0f, 0.0f}, {1.0f, 2.0f}, 1.5f, kG * 2.0f * 1.5f},
        {"bottom level with the surface", {0.0f, 3.0f}, {1.0f, 2.0f}, 1.0f, 0.0f},
        {"half under", {0.0f, 2.0f}, {1.0f, 2.0f}, 1.0f, kG * 1.0f},
        {"above the surface", {0.0f, 6.0f}, {1.0f, 1.0f}, 1.0f, 0.0f},
        // 12 wide in a 10 wide volume: a metre sticks out on each side even when centred.
        {"wider than the volume", {0.0f, 0.0f}, {12.0f, 1.0f}, 1.0f, kG * 12.0f * (1.0f - 2.0f / 12.0f)},
        // Far beside the volume the horizontal share is below 0 and counts as 0.
        {"beside the volume", {30.0f, 0.0f}, {1.0f, 1.0f}, 1.0f, 0.0f},
        {"an empty box", {0.0f, 0.0f}, {0.0f, 1.0f}, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const FloatingObject& f = Floater(c.at, c.volume, c.multiplier);
        // Gravity is passed as a negative number and the upward force comes back positive. The
        // empty box must give a real 0, as a NaN would fail the comparison. Earlier floaters stay
        // in the scene but cannot interfere, since no frame runs.
        EXPECT_NEAR(f.BuoyantForce(*water, -kG), c.force, 1e-3f) << c.what;
    }
}

TEST_F(WaterTest, TheSharesUseTheRotatedBoxAndTheAreaTheAuthoredOne) {
    // A 4 × 1 box turned upright, centred on the surface: half of its height is under.
    const FloatingObject& f = Floater({0.0f, 2.0f}, {4.0f, 1.0f}, 1.0f, 90.0f);
    // Upright, the box spans y 0 to 4 with the surface at 2, while its area stays 4 × 1, so the
    // force is g times 2.
    EXPECT_NEAR(f.BuoyantForce(*water, -kG), kG * 4.0f * 0.5f, 1e-3f);
}

TEST_F(WaterTest, WaterSlowsABodyAndLeavingRestoresTheDryDragNotTheAuthoredOne) {
    FloatingObject& f = Floater({0.0f, 0.0f}, {1.0f, 1.0f});
    engine::RigidBody& body = *f.m_rigidbody2D;
    runner.RunFrames(2);
    ASSERT_EQ(f.waterCount(), 1);
    EXPECT_FLOAT_EQ(body.linearDrag(), 1.0f);
    EXPECT_FLOAT_EQ(body.angularDrag(), 0.5f);

    // Far outside the volume, whose side is at x 5.
    body.SetPosition({40.0f, 0.0f});
    runner.RunFrames(2);
    EXPECT_EQ(f.waterCount(), 0);
    // The dry values are 0 and 0.05, not the 3 and 2 the body was made with.
    EXPECT_FLOAT_EQ(body.linearDrag(), 0.0f);
    EXPECT_FLOAT_EQ(body.angularDrag(), 0.05f);
}

TEST_F(WaterTest, ABodyLighterThanItsWaterRisesEveryStep) {
    // 1 kg over 1 m² with a multiplier of 3: three times its weight upwards while fully under.
    FloatingObject& f = Floater({0.0f, -0.5f}, {1.0f, 1.0f}, 3.0f);
    runner.RunFrames(10);
    const glm::vec2 v = f.m_rigidbody2D->velocity();
    EXPECT_GT(v.y, 0.5f);
    // A NaN already fails the comparison above; this catches an infinite speed.
    EXPECT_TRUE(std::isfinite(v.y));
}

TEST_F(WaterTest, ASplashNeedsTheSurfaceWithinTenUnits) {
    struct Case {
        const char* what;
        float objectY;     // the car's object, above the centre of the volume
        float colliderY;   // its collider, relative to the object: inside the water
        int splashes;
    };
    // In both cases the collider's centre is at y 1.5 (7 - 5.5 and 13 - 11.5), so it touches the
    // water alike. Only the object's distance from the surface at 2 differs: 5 is within reach, 11
    // is not.
    for (const Case c : {Case{"surface 5 away", 7.0f, -5.5f, 1}, Case{"surface 11 away", 13.0f, -11.5f, 0}}) {
        const int before = Splashes();
        engine::Object& car = scene->CreateObject("Car");
        car.SetTag("Player");
        car.transform().SetPosition({0.0f, c.objectY, 0.0f});
        car.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.gravityScale = 0.0f});
        car.AddComponent<engine::BoxCollider>(glm::vec2{1.0f, 1.0f}).SetOffset({0.0f, c.colliderY});
        runner.RunFrames(2);
        EXPECT_EQ(Splashes() - before, c.splashes) << c.what;
        // Removed, with a frame to take effect, so that the next case's car is alone in the water.
        car.Destroy();
        runner.RunFrames(1);
    }
}

TEST_F(WaterTest, TheSplashRayFindsOnlyTheSurfaceLayers) {
    EXPECT_TRUE(element->FindSurface({0.0f, 6.0f}));
    // Same point, but the mask now holds only the terrain layer, so the ray no longer finds the
    // water 4 below it.
    element->m_waterLayermask = ObstacleLayers::Mask(engine::Physics::kTerrainLayer);
    EXPECT_FALSE(element->FindSurface({0.0f, 6.0f}));
}

TEST_F(WaterTest, AnUntaggedBodyThrowsNoSplash) {
    engine::Object& rock = scene->CreateObject("Rock");
    // The rock lies across the surface, from y 1.5 to 2.5, so it does touch the water; what it
    // lacks is a tag.
    rock.transform().SetPosition({0.0f, 2.0f, 0.0f});
    rock.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.gravityScale = 0.0f});
    rock.AddComponent<engine::BoxCollider>(glm::vec2{1.0f, 1.0f});
    runner.RunFrames(2);
    EXPECT_EQ(Splashes(), 0);
}

}  // namespace
}  // namespace Tarvo
