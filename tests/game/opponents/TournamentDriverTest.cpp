// The tournament opponent: speed limits by place, the factor before x = 5, tipping, and the throttle it holds
// while it leads the player by more than 7.5 m.
#include <gtest/gtest.h>

#include "Opponents/TournamentAutomatedCarController.h"
#include "VehicleFixture.h"

namespace Tarvo::Fixtures {
namespace {

using Tournament = TournamentAutomatedCarController;

// Each pair holds the place handed to the set-up and the top speed expected, 10 + place: place 2
// gives 12.
class TournamentLimitTest : public VehicleFixture, public ::testing::WithParamInterface<std::pair<int, float>> {};

TEST_P(TournamentLimitTest, OneMetrePerSecondMorePerPlace) {
    SpawnCar(0.0f, 20.0f);
    auto& driver = scene.CreateObject("Opponent").AddComponent<Tournament>();
    driver.SetAISpecificSettings(*car, scene.CreateObject("Finish").transform(), GetParam().first);
    EXPECT_FLOAT_EQ(driver.maxSpeed(), GetParam().second);
    EXPECT_FLOAT_EQ(driver.aiSpeed(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(ByPlace, TournamentLimitTest,
                         ::testing::Values(std::pair{0, 10.0f}, std::pair{1, 11.0f}, std::pair{2, 12.0f}));

// The limit belongs to the slow side: exactly 5 still gives 0.6, and 5.1 gives the full factor.
TEST(TournamentRulesTest, HeldBackBeforeFiveMetres) {
    EXPECT_FLOAT_EQ(Tournament::DriveFactor(5.0f), 0.6f);
    EXPECT_FLOAT_EQ(Tournament::DriveFactor(5.1f), 1.0f);
}

// The argument is the opponent's lead in metres, negative when it trails, and the limit itself
// does not count as beyond.
TEST(TournamentRulesTest, ThrottleHeldOnlyBeyondSevenAndAHalfMetresAhead) {
    EXPECT_FALSE(Tournament::HoldsThrottle(7.5f));
    EXPECT_TRUE(Tournament::HoldsThrottle(7.51f));
    EXPECT_FALSE(Tournament::HoldsThrottle(-20.0f));
}

class TournamentTippedTest : public ::testing::TestWithParam<std::pair<float, bool>> {};

// Angles are brought into one turn before the test, and both limits count as tipped: 410 becomes
// 50 and is tipped, -200 becomes 160 and is tipped, -90 becomes 270 and is not. The range is
// lopsided: the car may lean just under 50° one way but just under 105° the other.
TEST_P(TournamentTippedTest, BetweenFiftyAndTwoHundredFiftyFiveDegrees) {
    EXPECT_EQ(Tournament::Tipped(GetParam().first), GetParam().second) << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(Table, TournamentTippedTest,
                         ::testing::Values(std::pair{0.0f, false}, std::pair{49.0f, false}, std::pair{50.0f, true},
                                           std::pair{180.0f, true}, std::pair{255.0f, true}, std::pair{256.0f, false},
                                           std::pair{-90.0f, false}, std::pair{-200.0f, true}, std::pair{410.0f, true}));

}  // namespace
}  // namespace Tarvo::Fixtures
