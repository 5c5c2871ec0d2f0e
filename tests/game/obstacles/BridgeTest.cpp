// Bridges: the length rule, the cuts, the breaker and the layer it moves the planks to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "World/Obstacles/Bridge.h"
#include "World/Obstacles/BridgeBreaker.h"
#include "World/Obstacles/ObstacleLayers.h"
#include "World/Obstacles/ObstacleTemplates.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"

namespace Tarvo {
namespace {

using engine::BodyType;

class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() {
        engine::Log::SetEcho(false);
        engine::Physics::ResetSettings();
    }
    ~BridgeTest() override {
        scene.reset();
        engine::Log::SetEcho(true);
    }

    /// A bridge of `planks` planks from the template builder, awake, with the given authored length.
    Bridge& MakeBridge(int planks, float length, std::optional<int> breakAt = {}) {
        engine::Object& root = scene->CreateDormantRoot("Bridge");
        ObstacleTemplates::BuildBridge(root, {.planks = planks, .length = length, .breakAt = breakAt});
        scene->WakeDormantRoot(root);
        return *root.GetComponent<Bridge>();
    }
    static engine::HingeJoint& Hinge(Bridge& bridge, int i) {
        return *bridge.parts()[static_cast<std::size_t>(i)]->object().GetComponent<engine::HingeJoint>();
    }
    static std::vector<bool> Active(const Bridge& bridge) {
        std::vector<bool> out;
        for (const auto& p : bridge.parts()) out.push_back(p->object().activeSelf());
        return out;
    }
    static std::vector<BodyType> Types(const Bridge& bridge) {
        std::vector<BodyType> out;
        for (const auto& p : bridge.parts()) out.push_back(p->type());
        return out;
    }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    engine::HeadlessRunner runner{*scene};
};

constexpr BodyType S = BodyType::Static;
constexpr BodyType D = BodyType::Dynamic;

struct LengthCase {
    float length;
    std::vector<bool> active;
    std::vector<BodyType> types;  // of the active planks
};

TEST_F(BridgeTest, ALengthActivatesThePlanksUpToItsAnchors) {
    const std::vector<LengthCase> cases{
        {0.5f, {true, true, false, false, false}, {S, S}},
        {1.5f, {true, true, false, false, false}, {S, S}},
        {1.6f, {true, true, true, false, false}, {S, D, S}},
        {4.5f, {true, true, true, true, false}, {S, D, D, S}},
        // Longer than the planks allow: every plank, the last one the far anchor.
        {40.0f, {true, true, true, true, true}, {S, D, D, D, S}},
    };
    for (const auto& c : cases) {
        Bridge& bridge = MakeBridge(5, 3.0f);
        bridge.SetLength(c.length);
        EXPECT_EQ(Active(bridge), c.active) << "length " << c.length;
        auto types = Types(bridge);
        types.resize(c.types.size());
        EXPECT_EQ(types, c.types) << "length " << c.length;
    }
}

TEST_F(BridgeTest, TheSameLengthTwiceChangesThePlanksOnlyTheFirstTime) {
    Bridge& bridge = MakeBridge(6, 6.0f);
    bridge.SetLength(3.0f);
    // Planks moved by hand since stay as they are when the same length comes again.
    bridge.parts()[4]->object().SetActive(true);
    bridge.parts()[1]->SetType(S);
    bridge.SetLength(3.0f);
    EXPECT_TRUE(bridge.parts()[4]->object().activeSelf());
    EXPECT_EQ(bridge.parts()[1]->type(), S);
    EXPECT_FLOAT_EQ(bridge.length(), 3.0f);
}

TEST_F(BridgeTest, AnUnsetLengthSpansTheActivePlanksFromTheSecondOn) {
    Bridge& bridge = MakeBridge(5, 0.0f);
    EXPECT_FLOAT_EQ(bridge.m_length, 6.0f);
    EXPECT_EQ(Types(bridge), (std::vector<BodyType>{S, D, D, D, S}));
}

TEST_F(BridgeTest, LettingTheFarEndGoFreesTheAnchorAndLimitsEveryHinge) {
    Bridge& bridge = MakeBridge(5, 6.0f);
    bridge.Cut(-1, 30.0f);
    EXPECT_EQ(Types(bridge), (std::vector<BodyType>{S, D, D, D, D}));
    for (int i = 1; i < 5; ++i) {
        EXPECT_TRUE(Hinge(bridge, i).useLimits()) << i;
        EXPECT_FLOAT_EQ(Hinge(bridge, i).def().lowerAngle, -30.0f);
        EXPECT_FLOAT_EQ(Hinge(bridge, i).def().upperAngle, 30.0f);
        EXPECT_TRUE(Hinge(bridge, i).enabled());
    }
}

TEST_F(BridgeTest, ANegativeAngleLimitChangesNoHingeLimits) {
    for (const int numCut : {-1, 3}) {
        Bridge& bridge = MakeBridge(5, 6.0f);
        bridge.Cut(numCut, -10.0f);
        for (int i = 1; i < 5; ++i) {
            EXPECT_FALSE(Hinge(bridge, i).useLimits()) << "cut " << numCut << " plank " << i;
            EXPECT_FLOAT_EQ(Hinge(bridge, i).def().upperAngle, 0.0f);
        }
    }
}

TEST_F(BridgeTest, AZeroAngleLimitSwitchesLimitsOnWithoutNewBounds) {
    Bridge& bridge = MakeBridge(5, 6.0f);
    Hinge(bridge, 1).SetLimits(-5.0f, 5.0f);
    bridge.Cut(-1, 0.0f);
    EXPECT_TRUE(Hinge(bridge, 1).useLimits());
    EXPECT_FLOAT_EQ(Hinge(bridge, 1).def().upperAngle, 5.0f);
}

TEST_F(BridgeTest, ACutPartsTheBridgeAtItsPlankAndLimitsTheHingesBefore) {
    struct Case {
        int numCut;
        int parted;  // plank whose hinge goes
    };
    // Past the planks: the bridge parts at its last plank.
    for (const Case c : {Case{2, 2}, Case{4, 4}, Case{9, 4}}) {
        Bridge& bridge = MakeBridge(5, 6.0f);
        bridge.Cut(c.numCut, 20.0f);
        for (int i = 1; i < 5; ++i) {
            EXPECT_EQ(Hinge(bridge, i).enabled(), i != c.parted) << "cut " << c.numCut << " plank " << i;
            EXPECT_EQ(Hinge(bridge, i).useLimits(), i < c.parted) << "cut " << c.numCut << " plank " << i;
        }
        EXPECT_EQ(Types(bridge), (std::vector<BodyType>{S, D, D, D, S})) << "the anchors hold";
    }
}

TEST_F(BridgeTest, LayerFromLayermaskGivesTheHighestSetBit) {
    struct Case {
        std::uint32_t mask;
        int layer;
    };
    for (const Case c :
         {Case{0u, -1}, Case{1u, 0}, Case{512u, 9}, Case{512u | 16u | 1u, 9}, Case{0x80000004u, 31}}) {
        EXPECT_EQ(BridgeBreaker::LayerFromLayermask(c.mask), c.layer) << c.mask;
    }
}

/// A dynamic box dropped into the breaker's zone, tagged as a car.
engine::Object& DropCar(engine::Scene& scene, const std::string& tag, glm::vec2 at) {
    engine::Object& car = scene.CreateObject("Car");
    car.SetTag(tag);
    car.transform().SetPosition({at, 0.0f});
    car.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.mass = 50.0f, .gravityScale = 0.0f});
    car.AddComponent<engine::BoxCollider>(glm::vec2{1.0f, 1.0f});
    return car;
}

TEST_F(BridgeTest, ABreakerTouchedByAnOpponentBreaksTheBridgeForEveryone) {
    Bridge& bridge = MakeBridge(8, 9.0f, 3);
    auto* breaker = bridge.object().GetComponentInChildren<BridgeBreaker>();
    ASSERT_NE(breaker, nullptr);
    DropCar(*scene, "Enemy", {4.5f, 1.5f});
    runner.RunFrames(2);
    EXPECT_TRUE(breaker->m_activated);
    EXPECT_FALSE(Hinge(bridge, 3).enabled());
    EXPECT_EQ(bridge.parts()[2]->object().layer(), 10) << "the planks move only after the delay";
    ASSERT_TRUE(breaker->m_aiCollider);
    EXPECT_TRUE(breaker->m_aiCollider->enabled());

    runner.RunFrames(60);
    EXPECT_FALSE(breaker->m_aiCollider->enabled());
}

// After the break, the posts' planks and those still hanging about level from them carry cars on; the ones that
// swing down leave the road, so they neither carry a car nor wall one in.
TEST_F(BridgeTest, OnlyPlanksThatSwingDownOrFallFreeLeaveTheRoad) {
    Bridge& bridge = MakeBridge(8, 9.0f, 3);
    DropCar(*scene, "Player", {4.5f, 1.5f});
    runner.RunFrames(4 * 60);
    for (int i = 0; i < 7; ++i) {
        const engine::RigidBody& plank = *bridge.parts()[static_cast<std::size_t>(i)];
        const float tilt = std::fabs(std::remainder(plank.rotation(), 360.0f));
        const bool pinned = plank.type() == BodyType::Static;
        if (pinned) {
            EXPECT_EQ(plank.object().layer(), ObstacleLayers::kBridge) << "post plank " << i << " still carries cars";
        } else if (tilt > BridgeBreaker::kMaxRoadTilt + 5.0f) {
            EXPECT_EQ(plank.object().layer(), ObstacleLayers::kFallen) << "plank " << i << " hangs down " << tilt;
        }
    }
    const auto fallen = std::count_if(bridge.parts().begin(), bridge.parts().end(),
                                      [](const auto& p) { return p->object().layer() == ObstacleLayers::kFallen; });
    EXPECT_GT(fallen, 0) << "the parted halves swing down";
}

// A car still on the planks next to the near post when the far end lets go rides on them, not through them.
TEST_F(BridgeTest, ACarStillOnPlanksNextToAPostDoesNotDropThroughThem) {
    Bridge& bridge = MakeBridge(8, 9.0f, 1);
    engine::Object& car = DropCar(*scene, "Player", {0.0f, 0.8f});
    car.GetComponent<engine::RigidBody>()->SetGravityScale(1.0f);
    runner.RunFrames(3 * 60);
    EXPECT_EQ(bridge.parts()[0]->object().layer(), ObstacleLayers::kBridge);
    EXPECT_GT(car.transform().position().y, 0.3f) << "resting on the post's plank";
}

TEST_F(BridgeTest, ABreakerIgnoresUntaggedBodiesAndFiresOnce) {
    Bridge& bridge = MakeBridge(8, 9.0f, 3);
    auto* breaker = bridge.object().GetComponentInChildren<BridgeBreaker>();
    DropCar(*scene, "Untagged", {4.5f, 1.5f});
    runner.RunFrames(3);
    EXPECT_FALSE(breaker->m_activated);
    EXPECT_TRUE(Hinge(bridge, 3).enabled());

    DropCar(*scene, "Player", {4.5f, 1.5f});
    runner.RunFrames(3);
    ASSERT_TRUE(breaker->m_activated);
    // Put back by hand, the hinge is not cut again by a second car.
    Hinge(bridge, 3).SetEnabled(true);
    DropCar(*scene, "Enemy", {4.5f, 1.5f});
    runner.RunFrames(3);
    EXPECT_TRUE(Hinge(bridge, 3).enabled());
}

TEST_F(BridgeTest, FallenPlanksTouchOnlyTheGround) {
    ObstacleTemplates::RegisterAll();
    // The player's car rides the default layer, opponents their own (11): a broken bridge's planks hang and
    // lie in the pit without walling in either.
    EXPECT_EQ(engine::Physics::GetLayerCollisionMask(ObstacleLayers::kFallen),
              ObstacleLayers::Mask(engine::Physics::kTerrainLayer));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(0, ObstacleLayers::kFallen));
}

/// A trigger like a car's roof zone: the layer of every collider it meets and sees leave.
class LayerWatch : public engine::Component {
public:
    std::vector<int> entered, left;

protected:
    void OnTriggerEnter(engine::Collider& other) override { entered.push_back(other.object().layer()); }
    void OnTriggerExit(engine::Collider& other) override { left.push_back(other.object().layer()); }
};

TEST_F(BridgeTest, WhatTouchesAPlankSeesItLeaveTheRoadLayerWhenTheBreakMovesIt) {
    Bridge& bridge = MakeBridge(8, 9.0f, 3);
    // A zone over the whole bridge and the pit under it, so the falling planks never leave it by themselves.
    engine::Object& watcher = scene->CreateObject("Watcher");
    watcher.SetLayer(engine::Physics::kIgnoreRaycastLayer);
    watcher.transform().SetPosition({4.5f, -3.0f, 0.0f});
    watcher.AddComponent<engine::BoxCollider>(glm::vec2{30.0f, 12.0f}).SetTrigger(true);
    auto& watch = watcher.AddComponent<LayerWatch>();
    DropCar(*scene, "Player", {4.5f, 1.5f});
    runner.RunFrames(4 * 60);
    ASSERT_EQ(bridge.parts()[3]->object().layer(), ObstacleLayers::kFallen) << "the parted planks have moved";

    const auto on = [](const std::vector<int>& layers, int layer) {
        return std::count(layers.begin(), layers.end(), layer);
    };
    const auto met = on(watch.entered, ObstacleLayers::kBridge);
    EXPECT_GT(met, 0);
    EXPECT_EQ(on(watch.left, ObstacleLayers::kBridge), met)
        << "every plank met on the road layer is seen leaving it";
    EXPECT_GE(on(watch.entered, ObstacleLayers::kFallen), met) << "and met again on the fallen layer";
}

}  // namespace
}  // namespace Tarvo
