// The wheel springs are set so that the chassis itself bounces at the authored rate, for every car's masses.
#include <cmath>
#include <numbers>

#include "VehicleFixture.h"
#include "Vehicle/Suspension.h"
#include "engine/physics/WheelJoint.h"

namespace Tarvo::Fixtures {
namespace {

using SuspensionTest = VehicleFixture;

/// Hz of the chassis heaving on all its springs at once: √(Σk / m) / 2π.
float ChassisHz(const CarController& car) {
    float stiffness = 0.0f;
    for (const engine::WheelJoint* joint : car.object().GetComponents<engine::WheelJoint>()) stiffness += joint->stiffness();
    return std::sqrt(stiffness / car.rigidBody->mass()) / (2.0f * std::numbers::pi_v<float>);
}

// The layer's frequency is on the reduced mass of chassis and wheel; authored as such, a 35 kg chassis on 15 kg
// wheels would bounce at 3.5 Hz.
TEST_F(SuspensionTest, TheChassisBouncesAtTheAuthoredRateForEachCar) {
    Ground();
    for (int carIndex : {0, 1}) {
        SpawnCar(10.0f * static_cast<float>(carIndex), 1.2f, 0.0f, carIndex);
        Frames(1);
        EXPECT_NEAR(ChassisHz(*car), Suspension::kChassisHz, 0.01f) << "car " << carIndex;
    }
}

TEST(SuspensionValue, ScalesByTheRootOfSprungOverReducedMass) {
    EXPECT_FLOAT_EQ(Suspension::JointValue(4.5f, 17.5f, 10.5f), 4.5f * std::sqrt(17.5f / 10.5f));
    EXPECT_FLOAT_EQ(Suspension::JointValue(0.7f, 10.0f, 10.0f), 0.7f);
    EXPECT_FLOAT_EQ(Suspension::JointValue(4.5f, 0.0f, 10.0f), 4.5f) << "no mass to convert";
}

}  // namespace
}  // namespace Tarvo::Fixtures
