// The autopilot plays through the scene's touch input: on rolling ground it must get the car going and keep it going.
#include <cmath>

#include "VehicleFixture.h"
#include "Vehicle/Autopilot.h"

namespace Tarvo::Fixtures {
namespace {

class AutopilotTest : public VehicleFixture {
protected:
    /// Hills of `amplitude` m every `wavelength` m from x = -20 to 600, on the terrain layer.
    void RollingGround(float amplitude = 1.5f, float wavelength = 24.0f) {
        std::vector<glm::vec2> outline;
        for (float x = -20.0f; x <= 600.0f; x += 1.0f) {
            outline.push_back({x, amplitude * (1.0f - std::cos(x * 6.2831853f / wavelength))});
        }
        outline.push_back({600.0f, -40.0f});
        outline.push_back({-20.0f, -40.0f});
        engine::Object& ground = scene.CreateObject("Ground");
        ground.SetLayer(engine::Physics::kTerrainLayer);
        ground.AddComponent<engine::ChainCollider>(outline, true);
    }
    Autopilot& Drive() { return car->object().AddComponent<Autopilot>(car); }

    /// Throws the car, settled on flat ground, forward and up at `upSpeed` m/s with the autopilot at the wheel,
    /// and runs until it has landed and settled.
    Autopilot& Jump(float upSpeed) {
        Ground();
        SpawnCar(0.0f, 1.2f);
        Frames(30);
        for (engine::RigidBody* body : {car->rigidBody.get(), &FrontWheel(), &BackWheel()}) body->SetVelocity({10.0f, upSpeed});
        Autopilot& pilot = Drive();
        Frames(6 * 60);
        return pilot;
    }
    float Pitch() const { return std::remainder(car->rigidBody->rotation(), 360.0f); }
};

// A flight of three seconds leaves room for a full turn: the autopilot takes it and lands on its wheels.
TEST_F(AutopilotTest, BackFlipsALongFlightAndLandsOnItsWheels) {
    const Autopilot& pilot = Jump(15.0f);
    EXPECT_EQ(pilot.flipsTried(), 1);
    EXPECT_EQ(flip->flipCount(), 1) << "one turn counted";
    EXPECT_GE(flip->boostCount(), 1) << "the landing after the flip is rewarded";
    EXPECT_LT(std::fabs(Pitch()), 30.0f) << "back on its wheels";
    EXPECT_LT(car->restSeconds(), 0.0f) << "not resting on its roof";
}

// A short hop cannot hold a full turn: no flip is tried, and the car comes down level.
TEST_F(AutopilotTest, LeavesAShortHopAlone) {
    const Autopilot& pilot = Jump(4.0f);  // 0.8 s up and down
    EXPECT_EQ(pilot.flipsTried(), 0);
    EXPECT_EQ(flip->flipCount(), 0);
    EXPECT_LT(std::fabs(Pitch()), 30.0f);
}

TEST_F(AutopilotTest, DrivesOverRollingGround) {
    RollingGround();
    SpawnCar(2.0f, 1.4f);
    Drive();
    Frames(20 * 60);
    EXPECT_GT(car->rigidBody->position().x, 60.0f) << "20 s of holding on gentle hills";
    EXPECT_LT(std::fabs(std::remainder(car->rigidBody->rotation(), 360.0f)), 60.0f) << "still on its wheels";
}

// The car takes its touch from the scene's input, the same one the autopilot presses.
TEST_F(AutopilotTest, PressesTheScreenTheCarReads) {
    Ground();
    SpawnCar(5.0f, 1.2f);
    const Autopilot& pilot = Drive();
    Frames(40);  // lands, then presses
    EXPECT_TRUE(pilot.holding());
    EXPECT_TRUE(engine::TouchInput::Of(scene).held());
    EXPECT_TRUE(car->isMoving);
}

}  // namespace
}  // namespace Tarvo::Fixtures
