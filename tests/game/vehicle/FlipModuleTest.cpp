// Flip counting and the landing boost: the car is held kinematic in the air and turned at a set rate.
#include "VehicleFixture.h"
#include "engine/render/TrailRenderer.h"

namespace Tarvo::Fixtures {
namespace {

constexpr float kAirY = 3.5f;     // chassis ray 3.5 m above the ground: airborne
constexpr float kGroundY = 1.0f;  // within 2 m: grounded

class FlipModuleTest : public VehicleFixture {
protected:
    void SetUp() override {
        Ground();
        SpawnCar(10.0f, kGroundY);
        car->SetCarKinematic();
        Frames(2);
    }
    /// Turns the chassis at `degreesPerSecond` for `seconds` of frames, in the air.
    void TurnInTheAir(float degreesPerSecond, float seconds) {
        car->rigidBody->SetPosition({10.0f, kAirY});
        car->rigidBody->SetAngularVelocity(degreesPerSecond);
        Frames(static_cast<int>(seconds * 60.0f + 0.5f));
        car->rigidBody->SetAngularVelocity(0.0f);
    }
    void Land() {
        car->rigidBody->SetPosition({10.0f, kGroundY});
        Frames(1);
    }
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::TrailRenderer* BoostTrail() const {
        return car->object().Find("BoostTrail")->GetComponent<engine::TrailRenderer>();
    }
};

struct TurnCase {
    float degrees;
    int flips;
};

class FlipThresholdTest : public FlipModuleTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(FlipThresholdTest, CountsTurnsPastThreeHundredTwenty) {
    TurnInTheAir(GetParam().degrees, 1.0f);
    EXPECT_EQ(flip->flipCount(), GetParam().flips);
    Land();
    EXPECT_FLOAT_EQ(car->speedBoost(), GetParam().flips > 0 ? 1.5f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Turns, FlipThresholdTest,
                         ::testing::Values(TurnCase{330.0f, 1}, TurnCase{310.0f, 0}, TurnCase{-330.0f, 1},
                                           TurnCase{720.0f, 2}));

TEST_F(FlipModuleTest, TheTotalRestartsAfterACountedFlip) {
    TurnInTheAir(330.0f, 1.0f);
    ASSERT_EQ(flip->flipCount(), 1);
    EXPECT_LT(flip->actualLoopAngle(), 20.0f);
}

TEST_F(FlipModuleTest, TwoTurnsInOneJumpGiveOneBoost) {
    TurnInTheAir(720.0f, 1.0f);
    ASSERT_EQ(flip->flipCount(), 2);
    Land();
    EXPECT_FLOAT_EQ(car->speedBoost(), 1.5f);
    Wait(1.55f);
    EXPECT_FLOAT_EQ(car->speedBoost(), 1.0f) << "one boost of 1.5 s";
    Wait(0.6f);
    EXPECT_FLOAT_EQ(car->speedBoost(), 1.0f) << "no second boost at the end of the landing";
}

// The first boost's end sets the multiplier back to 1 although the second boost's trail still fades.
TEST_F(FlipModuleTest, ASecondBoostOverlappingTheFirst) {
    TurnInTheAir(330.0f, 1.0f);
    Land();  // first boost from here
    Wait(0.6f);
    TurnInTheAir(660.0f, 0.5f);
    ASSERT_EQ(flip->flipCount(), 2);
    Land();  // second boost, 1.1 s after the first
    EXPECT_FLOAT_EQ(car->speedBoost(), 1.5f);
    Wait(0.45f);
    EXPECT_FLOAT_EQ(car->speedBoost(), 1.0f);
    // The first boost's end also stopped the trail's emission; the second still shortens it.
    EXPECT_NEAR(BoostTrail()->def.time, 0.5f * (1.0f - 0.45f / 1.5f), 0.02f);
    Wait(1.1f);
    EXPECT_FLOAT_EQ(car->speedBoost(), 1.0f);
    EXPECT_FLOAT_EQ(BoostTrail()->def.time, 0.0f);
}

TEST_F(FlipModuleTest, SwitchedOffByTheRemoteSetting) {
    config.game.cohortPlayerFlip = 0;
    SpawnCar(20.0f, kGroundY);
    car->SetCarKinematic();
    EXPECT_FALSE(flip->enabled());
}

}  // namespace
}  // namespace Tarvo::Fixtures
