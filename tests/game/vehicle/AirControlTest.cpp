// Air control with the shipped cars: holding in the air turns a full back flip within a real jump's flight,
// releasing lets the turn coast on, the torque never acts on flat ground (the tyres read as touching across every
// seam of the chain), and it does not tip a held car over on the ground or on bumps, nor roll it off its roof and
// round again.
#include <cmath>

#include "Core/ContentLoader.h"
#include "VehicleFixture.h"

namespace Tarvo::Fixtures {
namespace {

constexpr float kFullTurn = 360.0f;
constexpr int kFramesPerSecond = 60;

class AirControlTest : public VehicleFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameAssets shipped;
        const ContentResult result = ContentLoader::LoadCatalogue(ContentLoader::kCatalogueName, shipped);
        ASSERT_TRUE(result.ok()) << result.error;
        ASSERT_GT(shipped.unlockableCarScriptableArray.size(), static_cast<std::size_t>(GetParam()));
        assets.unlockableCarScriptableArray = shipped.unlockableCarScriptableArray;
        datas->SetSelectedCar(GetParam());
    }
    /// Seconds of frames.
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds * kFramesPerSecond))); }
    float Pitch() const { return std::remainder(car->rigidBody->rotation(), kFullTurn); }
    /// The car high in the air, far from any ground, not turning.
    void Launch() {
        SpawnCar(0.0f, 400.0f, 0.0f, GetParam());
        Frames(1);
    }
};

// A flip jump gives about two seconds of flight: room for a held full turn and for letting go before landing.
TEST_P(AirControlTest, HoldingTurnsAFullTurnWithinOnePointNineSeconds) {
    Launch();
    const float start = car->rigidBody->rotation();
    Press();
    Run(1.9f);
    EXPECT_GT(car->rigidBody->rotation() - start, kFullTurn);
}

// Not so fast that a player cannot stop it: after one second of holding, well under a full turn.
TEST_P(AirControlTest, OneSecondOfHoldingTurnsLessThanHalfATurnMore) {
    Launch();
    const float start = car->rigidBody->rotation();
    Press();
    Run(1.0f);
    const float turned = car->rigidBody->rotation() - start;
    EXPECT_GT(turned, 100.0f);
    EXPECT_LT(turned, 240.0f);
}

// Releasing stops the push but not the spin: the car coasts on at about the rate it had.
TEST_P(AirControlTest, ReleasingLetsTheTurnCoast) {
    Launch();
    Press();
    Run(0.8f);
    Release();
    Frames(2);
    const float spin = car->rigidBody->angularVelocity();
    ASSERT_GT(spin, 100.0f);
    Run(0.5f);
    EXPECT_LT(car->rigidBody->angularVelocity(), spin) << "no more push";
    EXPECT_GT(car->rigidBody->angularVelocity(), 0.7f * spin) << "coasting, not braked";
}

// On the ground holding drives: the air torque plays no part, and the car stays on its wheels.
TEST_P(AirControlTest, HoldingOnFlatGroundKeepsTheCarOnItsWheels) {
    Ground();
    SpawnCar(0.0f, 1.2f, 0.0f, GetParam());
    Run(0.5f);
    Press();
    float steepest = 0.0f;
    for (int frame = 0; frame < 8 * kFramesPerSecond; ++frame) {
        Frames(1);
        steepest = std::max(steepest, std::fabs(Pitch()));
    }
    EXPECT_LT(steepest, 30.0f);
    EXPECT_GT(car->rigidBody->position().x, 30.0f) << "it drove";
}

/// Counts the physics steps, seen as the car sees them, in which neither tyre touches anything.
class AirborneSteps : public engine::Component {
public:
    const CarController* car = nullptr;
    int steps = 0;
    int airborne = 0;

protected:
    void FixedUpdate() override {
        if (car == nullptr) return;
        ++steps;
        if (car->frontTire()->contactCount == 0 && car->backTire()->contactCount == 0) ++airborne;
    }
};

// A tyre rolling over the joints of a chain ground must never read as off it: the seams come every quarter of a
// metre, as on the levels, and a held car crosses well over a thousand of them.
TEST_P(AirControlTest, DrivingOverTheSeamsOfFlatGroundNeverReadsAsAirborne) {
    std::vector<glm::vec2> outline;
    for (float x = -20.0f; x <= 400.0f; x += 0.25f) outline.push_back({x, 0.0f});
    outline.push_back({400.0f, -40.0f});
    outline.push_back({-20.0f, -40.0f});
    engine::Object& ground = scene.CreateObject("Ground");
    ground.SetLayer(engine::Physics::kTerrainLayer);
    ground.AddComponent<engine::ChainCollider>(outline, true);
    SpawnCar(0.0f, 1.2f, 0.0f, GetParam());
    Run(0.5f);
    auto& counter = scene.CreateObject("AirborneSteps").AddComponent<AirborneSteps>();
    counter.car = car;
    Press();
    Run(8.0f);
    EXPECT_GT(car->rigidBody->position().x, 70.0f) << "it drove";
    EXPECT_EQ(counter.airborne, 0) << "of " << counter.steps << " steps";
}

// Bumps throw the car up for a moment; holding all the way must not flip it over backwards.
class AirControlBumpsTest : public AirControlTest {
protected:
    /// Bumps `height` m high every 5 m after a run-up: at speed the car hops from one to the next.
    void BumpyGround(float height) {
        std::vector<glm::vec2> outline;
        for (float x = -20.0f; x <= 400.0f; x += 0.5f) {
            outline.push_back({x, x < 20.0f ? 0.0f : 0.5f * height * (1.0f - std::cos((x - 20.0f) * 6.2831853f / 5.0f))});
        }
        outline.push_back({400.0f, -40.0f});
        outline.push_back({-20.0f, -40.0f});
        engine::Object& ground = scene.CreateObject("Ground");
        ground.SetLayer(engine::Physics::kTerrainLayer);
        ground.AddComponent<engine::ChainCollider>(outline, true);
    }
    /// Holds for ten seconds; the steepest pitch (degrees) the car reached.
    float HoldOverBumps(float height) {
        BumpyGround(height);
        SpawnCar(0.0f, 1.2f, 0.0f, GetParam());
        Run(0.5f);
        Press();
        float steepest = 0.0f;
        for (int frame = 0; frame < 10 * kFramesPerSecond; ++frame) {
            Frames(1);
            steepest = std::max(steepest, std::fabs(Pitch()));
        }
        return steepest;
    }
};

TEST_P(AirControlBumpsTest, HoldingOverSmallBumpsKeepsTheCarOnItsWheels) {
    EXPECT_LT(HoldOverBumps(0.2f), 60.0f);
    EXPECT_GT(car->rigidBody->position().x, 40.0f) << "it drove over the bumps";
}

// Bumps half as high again throw the car higher, for longer flights under the air torque.
TEST_P(AirControlBumpsTest, HoldingOverThirtyCentimetreBumpsKeepsTheCarOnItsWheels) {
    EXPECT_LT(HoldOverBumps(0.3f), 60.0f);
    EXPECT_GT(car->rigidBody->position().x, 40.0f) << "it drove over the bumps";
}

// Held on its roof the car either rolls back onto its wheels or, stuck there, loses the race within a few seconds:
// it never rocks there for ever.
TEST_P(AirControlTest, HeldOnTheRoofItRightsItselfOrLosesWithinSeconds) {
    Ground();
    SpawnCar(10.0f, 1.3f, 180.0f, GetParam());
    Run(1.5f);
    ASSERT_GE(car->restSeconds(), 0.0f) << "resting on its roof";
    Press();
    int held = 0;
    for (; held < 6 * kFramesPerSecond && std::fabs(Pitch()) > 45.0f && car->enabled(); ++held) Frames(1);
    Release();
    Run(2.0f);
    if (car->enabled()) {
        EXPECT_LT(std::fabs(Pitch()), 30.0f) << "back on its wheels, after " << held << " frames of holding";
    } else {
        EXPECT_LT(held, 6 * kFramesPerSecond) << "lost while still on its roof";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedCars, AirControlTest, ::testing::Range(0, 6));
INSTANTIATE_TEST_SUITE_P(ShippedCars, AirControlBumpsTest, ::testing::Range(0, 6));

}  // namespace
}  // namespace Tarvo::Fixtures
