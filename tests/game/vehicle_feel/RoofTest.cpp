// Every shipped car model dropped on its back: it comes to rest on its roof (cabin, cage or bars), not sunk into
// the ground down to the chassis, and the roof zone still tells the car that it lies there.
#include <cmath>
#include <string>

#include "Vehicle/CarBody.h"
#include "Vehicle/Models/VehicleContent.h"
#include "VehicleFixture.h"

namespace Tarvo::Fixtures {
namespace {

class RoofTest : public VehicleFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoofTest, OnItsBackTheCarRestsOnItsRoof) {
    RegisterVehicleContent();
    assets.unlockableCarScriptableArray[0].contentToLoad = GetParam();
    Ground();
    SpawnCar(10.0f, 3.0f, 180.0f);
    const CarBody* body = car->object().GetComponentInChildren<CarBody>();
    ASSERT_NE(body, nullptr);
    ASSERT_GT(body->m_roofY, 0.5f);
    Frames(120);
    ASSERT_GT(std::fabs(std::remainder(car->rigidBody->rotation(), 360.0f)), 150.0f) << "not on its back";
    // Upside down, the chassis centre stands as high over the ground as the roof rises over it.
    EXPECT_NEAR(car->rigidBody->position().y, body->m_roofY, 0.12f);
    EXPECT_TRUE(car->resting()) << "the roof zone does not touch the ground";
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, RoofTest,
                         ::testing::Values("Car_Jeep", "Car_Buggy", "Car_Quad", "Car_Pickup", "Car_Rover", "Car_Monster"));

}  // namespace
}  // namespace Tarvo::Fixtures
