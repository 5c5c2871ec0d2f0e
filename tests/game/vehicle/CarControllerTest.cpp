// The driving model's rules that a player feels: start zone, air control, spin limit, probes, rest, ranks, equipment.
#include <cmath>

#include "VehicleFixture.h"
#include "engine/physics/BoxCollider.h"

namespace Tarvo::Fixtures {
namespace {

using CarControllerTest = VehicleFixture;

struct StartZoneCase {
    float x;
    float expectedFactor;
};

class StartZoneMotorTest : public VehicleFixture, public ::testing::WithParamInterface<StartZoneCase> {};

// The start zone holds the motor at 60 % even while a flip boost runs; past x = 0 the boost applies.
TEST_P(StartZoneMotorTest, MotorFollowsZoneAndBoost) {
    Ground();
    SpawnCar(GetParam().x, 1.2f);
    car->StartSpeedBoost(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(car->backSpeed(), 100.0f * GetParam().expectedFactor);
    EXPECT_FLOAT_EQ(car->frontSpeed(), 100.0f * GetParam().expectedFactor);
    EXPECT_FLOAT_EQ(car->carSpeed(), 250.0f * GetParam().expectedFactor);
}

INSTANTIATE_TEST_SUITE_P(BehindAndPastZero, StartZoneMotorTest,
                         ::testing::Values(StartZoneCase{-5.0f, 0.6f}, StartZoneCase{5.0f, 1.5f}));

// The one thing the game is about: hold the screen on flat ground and the car drives forward.
TEST_F(CarControllerTest, HeldThrottleOnFlatGroundDrivesForward) {
    Ground();
    SpawnCar(5.0f, 1.2f);
    Frames(30);  // settle on the wheels
    const float startX = car->rigidBody->position().x;
    Press();
    Frames(3 * 60);
    EXPECT_TRUE(car->isMoving);
    EXPECT_GT(car->rigidBody->position().x, startX + 5.0f);
    EXPECT_GT(car->rigidBody->velocity().x, 2.0f);
    EXPECT_LT(BackWheel().angularVelocity(), -100.0f) << "the wheels roll forward (clockwise)";
}

TEST_F(CarControllerTest, HeldThrottleInTheAirTurnsTheNoseUp) {
    SpawnCar(10.0f, 30.0f);
    Press();
    Frames(30);
    EXPECT_TRUE(car->isMoving);
    EXPECT_FALSE(car->frontTireGrounded || car->backTireGrounded);
    // carTorque is negative: −carTorque turns counter-clockwise, nose up.
    EXPECT_GT(car->rigidBody->angularVelocity(), 20.0f);
}

TEST_F(CarControllerTest, ReleasedInTheAirWheelSpinShrinksByOneAndAHalfEachStep) {
    SpawnCar(10.0f, 30.0f);
    Press();
    Frames(2);
    Release();
    Frames(1);
    ASSERT_FALSE(car->isMoving);
    FrontWheel().SetAngularVelocity(-2000.0f);
    const auto before = Steps();
    Frames(1);
    const int steps = static_cast<int>(Steps() - before);
    ASSERT_GE(steps, 1);
    // The wheel joint shares a little spin with the chassis, hence the tolerance.
    EXPECT_NEAR(FrontWheel().angularVelocity(), -2000.0f / std::pow(1.5f, static_cast<float>(steps)), 40.0f);
}

TEST_F(CarControllerTest, WheelSpinIsClampedOnlyWhileDriving) {
    Ground();
    SpawnCar(10.0f, 1.1f);
    Frames(30);  // settle on the ground
    ASSERT_TRUE(car->backTireGrounded);

    BackWheel().SetAngularVelocity(-7000.0f);
    Frames(1);
    EXPECT_LT(BackWheel().angularVelocity(), -4500.0f) << "a coasting wheel keeps its spin";

    Press();
    Frames(1);
    BackWheel().SetAngularVelocity(-7000.0f);
    Frames(1);
    EXPECT_GE(BackWheel().angularVelocity(), -4500.0f);
}

struct FrontProbeCase {
    float groundEnd;  // x where the ground ends
    float expectedAngle;
};

class FrontProbeTest : public VehicleFixture, public ::testing::WithParamInterface<FrontProbeCase> {};

// The car is tilted by 25°: over ground every ray sees that angle; a front wheel over the void counts as level.
TEST_P(FrontProbeTest, AngleToGround) {
    Ground(-60.0f, GetParam().groundEnd);
    SpawnCar(10.0f, 1.6f, 25.0f);
    Frames(1);
    EXPECT_NEAR(car->carAngleToGround(), GetParam().expectedAngle, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(OverGroundAndOverTheEdge, FrontProbeTest,
                         ::testing::Values(FrontProbeCase{400.0f, 25.0f}, FrontProbeCase{10.3f, 0.0f}));

TEST_F(CarControllerTest, RestingOnTheRoofLosesTheRaceAfterThreeSeconds) {
    Ground();
    SpawnCar(10.0f, 1.3f, 180.0f);
    Frames(90);  // lands on its roof and stops
    ASSERT_GE(car->restSeconds(), 0.0f) << "the roof zone rests on the ground";
    EXPECT_TRUE(car->enabled());

    // Holding the throttle on the roof does not save the race.
    Press();
    Frames(3 * 60);
    EXPECT_FALSE(car->enabled()) << "the race is lost after 3 s of rest";
}

// Held on its roof, a car whose righting torque only rocks it (too weak to roll it over) must not rock there for
// ever above the resting speed, nor stand on its tail: it loses within a few seconds, as a still one does.
class TippedCarTest : public CarControllerTest, public ::testing::WithParamInterface<float> {};

TEST_P(TippedCarTest, RockingOnTheRoofOrStoodOnItsTailStillLosesTheRace) {
    assets.unlockableCarScriptableArray[0].carDatas.carTorque = GetParam();
    Ground();
    SpawnCar(10.0f, 1.3f, 180.0f);
    Frames(90);
    ASSERT_TRUE(car->resting());
    Press();
    int frames = 0;
    float fastest = 0.0f;
    for (; frames < 10 * 60 && car->enabled(); ++frames) {
        Frames(1);
        fastest = std::max(fastest, glm::length(car->rigidBody->velocity()));
        if (std::fabs(std::remainder(car->rigidBody->rotation(), 360.0f)) < 30.0f) break;
    }
    EXPECT_GT(fastest, 0.5f) << "it rocked";
    EXPECT_LT(frames, 6 * 60) << "still over the top and racing after " << frames / 60 << " s";
}

// Air torques at which the righting torque rocks the car on its roof (−120) or stands it on its tail (−200).
INSTANTIATE_TEST_SUITE_P(WeakRighting, TippedCarTest, ::testing::Values(-120.0f, -200.0f));

// A broken plank moves to a layer the rest ignores while the car lies on it; when it falls away the rest must
// end, or the car neither drives nor gives up.
TEST_F(CarControllerTest, GroundThatChangesLayerWhileTouchingStillEndsTheRestWhenItLeaves) {
    Ground(-60.0f, 60.0f);
    engine::Object& plank = scene.CreateObject("Plank");
    plank.SetLayer(engine::Physics::kTerrainLayer);
    plank.transform().SetPosition({10.0f, 3.0f, 0.0f});
    plank.AddComponent<engine::BoxCollider>(glm::vec2{6.0f, 0.2f});
    SpawnCar(10.0f, 4.3f, 180.0f);
    Frames(90);
    ASSERT_TRUE(car->resting()) << "the roof zone rests on the plank";

    plank.SetLayer(0);  // the default layer, which the rest ignores
    plank.SetActive(false);
    Frames(2);
    EXPECT_FALSE(car->resting());
}

TEST_F(CarControllerTest, CrownShowsOnlyInFirstPlace) {
    Ground();
    SpawnCar(0.0f, 1.2f);
    engine::Object* crown = car->object().Find("Crown");
    ASSERT_NE(crown, nullptr);
    for (const auto& [rank, shown] : {std::pair{1, true}, std::pair{2, false}, std::pair{1, true}, std::pair{5, false}}) {
        car->UpdateRank(rank);
        EXPECT_EQ(crown->activeSelf(), shown) << "rank " << rank;
    }
}

// Every vehicle drives with the player's selected car and its upgrade level, whatever model it shows.
TEST_F(CarControllerTest, AnyModelDrivesWithTheSelectedCarsData) {
    datas->SetSelectedCar(1);
    datas->SetCarLevels({0, config.game.carUpgradeCount});
    Ground();
    SpawnCar(0.0f, 1.2f, 0.0f, 0);
    const CarDatas& selected = assets.unlockableCarScriptableArray[1].carDatas;
    EXPECT_FLOAT_EQ(car->rigidBody->mass(), selected.carMass);
    EXPECT_FLOAT_EQ(FrontWheel().mass(), selected.wheelFrontMass);
    EXPECT_FLOAT_EQ(BackWheel().mass(), selected.wheelBackMass);
    EXPECT_FLOAT_EQ(car->carTorque(), selected.carTorque);
    EXPECT_FLOAT_EQ(car->backSpeed(), selected.listCarStats[1].wheelSpeed);
}

TEST_F(CarControllerTest, APaidUpgradeReachesTheCarOnScreen) {
    datas->SetCarLevels({0, 0});
    Ground();
    SpawnCar(0.0f, 1.2f);
    ASSERT_FLOAT_EQ(car->carSpeed(), 250.0f);
    datas->UpgradeCars(0);
    EXPECT_FLOAT_EQ(car->carSpeed(), 325.0f) << "level 1 of 250 .. 400";
    EXPECT_FLOAT_EQ(car->backSpeed(), 150.0f);
    datas->UpgradeCars(1);  // another car than the one driven: the driven car keeps its stats
    EXPECT_FLOAT_EQ(car->carSpeed(), 325.0f);
}

TEST_F(CarControllerTest, EquippingANewCarKeepsTheFlagAndTakesTheCarsData) {
    Ground();
    SpawnCar(0.0f, 1.2f);
    Flag* flag = car->flag();
    ASSERT_NE(flag, nullptr);
    engine::Ref<engine::Object> oldModel = &car->carBody()->object();

    GameDatas::onEquipUnlockableContentAction.Raise(assets.unlockableCarScriptableArray[1]);
    Frames(1);

    EXPECT_FALSE(oldModel) << "the old model is gone";
    ASSERT_NE(car->carBody(), nullptr);
    EXPECT_EQ(car->carBody()->object().name(), "TestCarB");
    EXPECT_EQ(car->flag(), flag) << "the same flag";
    EXPECT_EQ(flag->object().parent(), car->carBody()->flagTransform.get());
    EXPECT_EQ(flag->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(car->rigidBody->mass(), 50.0f);
}

}  // namespace
}  // namespace Tarvo::Fixtures
