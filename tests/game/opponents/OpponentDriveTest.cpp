// The opponent templates on real ground: they drive themselves, hold their speed limits and their throttle.
#include <gtest/gtest.h>

#include "Opponents/NewAutomatedCarController.h"
#include "Opponents/OpponentCarTemplate.h"
#include "Opponents/OpponentContent.h"
#include "Opponents/TournamentAutomatedCarController.h"
#include "VehicleFixture.h"
#include "World/Obstacles/FloatingObject.h"
#include "World/Obstacles/ObstacleLayers.h"
#include "World/Obstacles/VehicleElement.h"
#include "engine/physics/BoxCollider.h"

namespace Tarvo::Fixtures {
namespace {

class OpponentDriveTest : public VehicleFixture {
protected:
    OpponentDriveTest() {
        RegisterOpponentContent();
        finish.transform().SetPosition({390.0f, 0.0f, 0.0f});
    }

    template <class Driver>
    Driver& Opponent(std::string_view name, float x, float y, int aiRank) {
        engine::Object* root = scene.Instantiate(std::string(name), {x, y, 0.0f}, engine::Transform::Euler({0.0f, 0.0f, 0.0f}));
        auto* driver = root->GetComponent<Driver>();
        driver->Init(&assets.unlockableCarScriptableArray[0], nullptr, nullptr, nullptr);
        driver->SetAISpecificSettings(*car, finish.transform(), aiRank);
        return *driver;
    }

    engine::Object& finish = scene.CreateObject("Finish");
};

TEST_F(OpponentDriveTest, ClassicOpponentDrivesOffOnItsOwn) {
    Ground();
    SpawnCar(5.0f, 1.2f);  // level with it: no crawling to wait for the player
    auto& driver = Opponent<AutomatedCarController>(kOpponentCar, 10.0f, 1.2f, 0);
    EXPECT_EQ(driver.object().tag(), "Enemy");
    Frames(3 * 60);
    EXPECT_TRUE(driver.isMoving) << "the probes find the ground under it";
    EXPECT_GT(driver.rigidBody->position().x, 14.0f);
}

// On its roof on anything it drives on (the terrain, or a rock or plank lying on it), an opponent rests there and
// gets the righting torque: the roof zone does not only know the terrain.
class OpponentOnItsRoofTest : public OpponentDriveTest, public ::testing::WithParamInterface<int> {};

TEST_P(OpponentOnItsRoofTest, RestsOnEveryDrivableLayer) {
    config.game.groundLayerMask =
        ObstacleLayers::Mask(engine::Physics::kTerrainLayer) | ObstacleLayers::Mask(ObstacleLayers::kBridge);
    Ground();
    engine::Object& slab = scene.CreateObject("Slab");
    slab.SetLayer(GetParam());
    slab.transform().SetPosition({40.0f, 0.25f, 0.0f});
    slab.AddComponent<engine::BoxCollider>(glm::vec2(8.0f, 0.5f));
    SpawnCar(5.0f, 1.2f);
    auto& driver = Opponent<AutomatedCarController>(kOpponentCar, 40.0f, 1.8f, 0);
    driver.rigidBody->SetRotation(180.0f);
    Frames(90);
    EXPECT_TRUE(driver.resting()) << "its roof rests on layer " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Layers, OpponentOnItsRoofTest,
                         ::testing::Values(engine::Physics::kTerrainLayer, ObstacleLayers::kBridge));

// Dropped onto the player's car, the opponent falls through it to the ground: the cars do not collide.
TEST_F(OpponentDriveTest, OpponentsPassThroughThePlayersCar) {
    Ground();
    SpawnCar(10.0f, 1.2f);
    auto& driver = Opponent<AutomatedCarController>(kOpponentCar, 10.0f, 3.0f, 0);
    EXPECT_EQ(driver.object().layer(), OpponentCarTemplate::kLayer);
    float highest = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        if (frame >= 60) highest = std::max(highest, driver.rigidBody->position().y);
    }
    EXPECT_LT(highest, 1.8f) << "on the ground from a second on, never on the player's roof (about 2.4 m)";
}

// 30 m ahead of the player, the opponent crawls at a tenth of the push.
TEST_F(OpponentDriveTest, ClassicOpponentFarAheadWaits) {
    Ground();
    SpawnCar(-20.0f, 1.2f);
    auto& driver = Opponent<AutomatedCarController>(kOpponentCar, 10.0f, 1.2f, 0);
    Frames(3 * 60);
    EXPECT_FLOAT_EQ(driver.aiSpeed(), 0.1f);
    EXPECT_LT(driver.rigidBody->velocity().x, 0.1f * driver.maxSpeed() + 0.05f)
        << "the template's limit × 0.1, give or take one step of the solver";
}

// 100 levels under the newer rules: base factor 0.4, held to 4 m/s even when pushed faster.
TEST_F(OpponentDriveTest, NewerRulesHoldTheFirstOpponentToFourTenthsOfItsLimit) {
    config.game.useNewAiDifficulty = 1;
    datas->SetTotalLevelDoneCount(100);
    Ground();
    SpawnCar(-20.0f, 1.2f);
    auto& driver = Opponent<AutomatedCarController>(kOpponentCar, 10.0f, 1.2f, 0);
    Frames(60);
    float fastest = 0.0f;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Frames(1);
        fastest = std::max(fastest, driver.rigidBody->velocity().x);
    }
    EXPECT_LE(fastest, 0.4f * driver.maxSpeed() + 0.05f) << "factor 0.4, give or take one step of the solver";
    EXPECT_GT(driver.rigidBody->position().x, 14.0f);
}

TEST_F(OpponentDriveTest, SecondGenerationTopSpeedIsSetBeforeTheFirstFrame) {
    datas->SetTotalLevelDoneCount(16);
    Ground();
    SpawnCar(-20.0f, 1.2f);
    auto& driver = Opponent<NewAutomatedCarController>(kNewOpponentCar, 10.0f, 1.2f, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(driver.maxSpeed(), 4.25f);
}

struct HeldThrottleCase {
    float opponentX;
    bool held;
};

class TournamentHeldThrottleTest : public OpponentDriveTest, public ::testing::WithParamInterface<HeldThrottleCase> {};

// High in the air the probes find nothing: only a lead of more than 7.5 m keeps the throttle on.
TEST_P(TournamentHeldThrottleTest, InTheAir) {
    SpawnCar(0.0f, 60.0f);
    car->rigidBody->SetType(engine::BodyType::Kinematic);
    auto& driver = Opponent<TournamentAutomatedCarController>(kTournamentOpponentCar, GetParam().opponentX, 60.0f, 0);
    Frames(1);
    EXPECT_EQ(driver.isMoving, GetParam().held) << "lead " << driver.Lead();
}

INSTANTIATE_TEST_SUITE_P(Table, TournamentHeldThrottleTest,
                         ::testing::Values(HeldThrottleCase{8.0f, true}, HeldThrottleCase{7.0f, false},
                                           HeldThrottleCase{-10.0f, false}));

class OpponentLikeThePlayerTest : public OpponentDriveTest, public ::testing::WithParamInterface<std::string_view> {
protected:
    CarController& Opponent(float x, float y) {
        engine::Object* root = scene.Instantiate(std::string(GetParam()), {x, y, 0.0f}, engine::Transform::Euler({0.0f, 0.0f, 0.0f}));
        auto* driver = root->GetComponent<CarController>();
        driver->Init(&assets.unlockableCarScriptableArray[0], nullptr, nullptr, nullptr);
        driver->SetAISpecificSettings(*car, finish.transform(), 0);
        return *driver;
    }
};

// Every kind of opponent raises dust at the tyres that grip while it drives, as the player's car does.
TEST_P(OpponentLikeThePlayerTest, RaisesDustWhileItDrives) {
    Ground();
    SpawnCar(5.0f, 1.2f);
    CarController& driver = Opponent(10.0f, 1.2f);
    const auto* dust = driver.object().GetComponent<VehicleElement>();
    ASSERT_NE(dust, nullptr);
    bool raised = false;
    for (int frame = 0; frame < 3 * 60 && !raised; ++frame) {
        Frames(1);
        for (const auto& ps : dust->m_listPSDust) raised = raised || (ps && ps->isEmitting());
    }
    EXPECT_TRUE(raised) << "tyres grounded: back " << driver.backTireGrounded << ", front " << driver.frontTireGrounded;
    EXPECT_TRUE(driver.backTireGrounded || driver.frontTireGrounded);
}

// Dropped into a pool, every kind of opponent is slowed and buoyed by the water like the player's car.
TEST_P(OpponentLikeThePlayerTest, FloatsInWater) {
    Ground();
    SpawnCar(-20.0f, 1.2f);
    engine::Object& water = scene.CreateObject("Water");
    water.SetTag("Water");
    water.SetLayer(ObstacleLayers::kTrigger);
    water.transform().SetPosition({20.0f, 1.5f, 0.0f});
    water.AddComponent<engine::BoxCollider>(glm::vec2(30.0f, 3.0f)).SetTrigger(true);
    CarController& driver = Opponent(20.0f, 2.0f);
    Frames(30);
    const auto* floating = driver.object().GetComponent<FloatingObject>();
    ASSERT_NE(floating, nullptr);
    EXPECT_GT(floating->waterCount(), 0);
    EXPECT_FLOAT_EQ(driver.rigidBody->linearDrag(), FloatingObject::kWaterDrag);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, OpponentLikeThePlayerTest,
                         ::testing::Values(kOpponentCar, kNewOpponentCar, kTournamentOpponentCar));

}  // namespace
}  // namespace Tarvo::Fixtures
