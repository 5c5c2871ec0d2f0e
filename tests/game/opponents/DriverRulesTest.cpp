// The classic opponent's two rule sets: base factors, both rubber bands row by row, bridges, the factor override.
#include <gtest/gtest.h>

#include "Opponents/AutomatedCarController.h"
#include "VehicleFixture.h"

namespace Tarvo::Fixtures {
namespace {

// useNew is an int, and the value 2 does not count as switched on: the row {2, 0, 50} stays with
// the older rules although 50 levels exceed the minimum of 0.
struct RuleChoiceCase {
    int useNew;
    int fromLevel;
    int levelsDone;
    bool newer;
};

class RuleChoiceTest : public ::testing::TestWithParam<RuleChoiceCase> {};

TEST_P(RuleChoiceTest, NewerRulesNeedTheSwitchAndEnoughLevels) {
    GameSettings game;
    game.useNewAiDifficulty = GetParam().useNew;
    game.levelNo_NewAiDifficulty = GetParam().fromLevel;
    EXPECT_EQ(AutomatedCarController::UsesNewerRules(game, GetParam().levelsDone), GetParam().newer);
}

// The minimum is inclusive: with fromLevel 10, 9 levels done keep the older rules and 10 bring in
// the newer ones. While the switch is 0, even 500 levels change nothing.
INSTANTIATE_TEST_SUITE_P(Table, RuleChoiceTest,
                         ::testing::Values(RuleChoiceCase{0, 0, 500, false}, RuleChoiceCase{1, 10, 9, false},
                                           RuleChoiceCase{1, 10, 10, true}, RuleChoiceCase{2, 0, 50, false}));

struct BaseSpeedCase {
    bool newer;
    int aiRank;
    int levelsDone;
    float expected;
};

class BaseSpeedTest : public ::testing::TestWithParam<BaseSpeedCase> {};

TEST_P(BaseSpeedTest, GrowsWithRankAndUnderTheNewerRulesWithExperience) {
    const auto& c = GetParam();
    EXPECT_NEAR(AutomatedCarController::BaseSpeed(c.newer, c.aiRank, c.levelsDone), c.expected, 1e-5f);
}

// The older factor is 0.6 plus 0.1 per rank, so rank 2 gives 0.8 whatever the level count. The
// newer one starts at 0.3 and adds 0.1 per rank and 0.001 per level: rank 2 with 5000 levels gives
// 0.3 + 0.2 + 0.35 = 0.85.
INSTANTIATE_TEST_SUITE_P(
    BothRuleSets, BaseSpeedTest,
    ::testing::Values(BaseSpeedCase{false, 0, 0, 0.6f}, BaseSpeedCase{false, 2, 400, 0.8f},
                      BaseSpeedCase{true, 0, 0, 0.3f}, BaseSpeedCase{true, 0, 100, 0.4f},
                      BaseSpeedCase{true, 1, 100, 0.5f}, BaseSpeedCase{true, 0, 350, 0.65f},
                      // Above 350 levels the experience bonus stays at 0.35.
                      BaseSpeedCase{true, 0, 351, 0.65f}, BaseSpeedCase{true, 2, 5000, 0.85f}));

// lead is how far the opponent is ahead of the player, negative when it is behind. progress is the
// share of the course covered, and row names the case when an expectation fails.
struct OlderBandCase {
    const char* row;
    float x;
    float lead;
    float progress;
    int aiRank;
    float expected;
};

class OlderRubberBandTest : public ::testing::TestWithParam<OlderBandCase> {};

TEST_P(OlderRubberBandTest, Row) {
    const auto& c = GetParam();
    EXPECT_NEAR(AutomatedCarController::OlderRubberBand(c.x, c.lead, c.progress, c.aiRank), c.expected, 1e-5f) << c.row;
}

// The limits of the far bands are exclusive: a lead of 25.5 gives 0.1 but 25 gives 0.25, and -25
// still counts as level. The early level rows use the older base factor, 0.6 + 2 × 0.1 = 0.8 for
// rank 2. At x = 5 the lead does not count yet, so 30 ahead still gives 0.75.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, OlderRubberBandTest,
    ::testing::Values(OlderBandCase{"far ahead crawls", 100.0f, 25.5f, 0.3f, 0, 0.1f},
                      OlderBandCase{"exactly 25 ahead is the next row", 100.0f, 25.0f, 0.3f, 0, 0.25f},
                      OlderBandCase{"ahead by 15", 100.0f, 16.0f, 0.3f, 0, 0.25f},
                      OlderBandCase{"ahead by 5, early", 100.0f, 6.0f, 0.5f, 0, 0.5f},
                      OlderBandCase{"ahead by 5, late", 100.0f, 6.0f, 0.75f, 0, 0.35f},
                      OlderBandCase{"far behind drives flat out", 100.0f, -26.0f, 0.9f, 0, 1.0f},
                      OlderBandCase{"level, late, eases off", 100.0f, 0.0f, 0.75f, 2, 0.25f},
                      OlderBandCase{"level, early, rank factor", 100.0f, 0.0f, 0.5f, 2, 0.8f},
                      OlderBandCase{"level, early, first opponent", 100.0f, -25.0f, 0.5f, 0, 0.6f},
                      OlderBandCase{"before x = 5", 5.0f, 30.0f, 0.0f, 3, 0.75f}));

// low and high are both inclusive, and equal where the row has one fixed percentage.
struct NewerBandCase {
    const char* row;
    float x;
    float lead;
    float progress;
    int low;
    int high;
};

class NewerRubberBandTest : public ::testing::TestWithParam<NewerBandCase> {};

// Random rows draw a whole percentage anew each time, within the row's bounds, and reach both ends.
TEST_P(NewerRubberBandTest, Row) {
    const auto& c = GetParam();
    // The fixed seed repeats the same draws on each run, so reaching both ends does not depend on
    // luck. The generator is made outside the loop because reseeding it for each draw would repeat
    // the first value.
    engine::Random random(42);
    int seenLow = 1000;
    int seenHigh = -1;
    for (int i = 0; i < 400; ++i) {
        const int pct = AutomatedCarController::NewerRubberBandPercentage(c.x, c.lead, c.progress, random);
        seenLow = std::min(seenLow, pct);
        seenHigh = std::max(seenHigh, pct);
    }
    // Equality checks two things: no draw leaves the bounds, and both ends are reached. The widest
    // row spans ten values, 85 to 94, so 400 draws leave about forty for each.
    EXPECT_EQ(seenLow, c.low) << c.row;
    EXPECT_EQ(seenHigh, c.high) << c.row;
}

INSTANTIATE_TEST_SUITE_P(EveryRow, NewerRubberBandTest,
                         ::testing::Values(NewerBandCase{"far ahead", 100.0f, 26.0f, 0.3f, 75, 79},
                                           NewerBandCase{"ahead by 15", 100.0f, 20.0f, 0.3f, 90, 94},
                                           NewerBandCase{"ahead by 5, early", 100.0f, 10.0f, 0.3f, 85, 94},
                                           NewerBandCase{"ahead by 5, late", 100.0f, 10.0f, 0.8f, 100, 100},
                                           NewerBandCase{"far behind", 100.0f, -30.0f, 0.8f, 100, 100},
                                           NewerBandCase{"level, late", 100.0f, 0.0f, 0.75f, 80, 80},
                                           NewerBandCase{"level, early", 100.0f, 0.0f, 0.2f, 98, 98},
                                           NewerBandCase{"before x = 5", 4.0f, 40.0f, 0.0f, 93, 93}));

struct BridgeCase {
    float x;
    float lead;
    bool slows;
};

class BridgePushTest : public ::testing::TestWithParam<BridgeCase> {};

// On a bridge the push drops to a fifth, except for an opponent far ahead.
TEST_P(BridgePushTest, FifthExceptFarAhead) {
    EXPECT_EQ(AutomatedCarController::BridgeSlowsPush(GetParam().x, GetParam().lead), GetParam().slows);
}

// A lead of exactly 25 still slows the push; it has to be more. At x = 5 the lead does not count
// yet, so even 40 ahead is slowed.
INSTANTIATE_TEST_SUITE_P(Table, BridgePushTest,
                         ::testing::Values(BridgeCase{100.0f, 26.0f, false}, BridgeCase{100.0f, 25.0f, true},
                                           BridgeCase{100.0f, -30.0f, true}, BridgeCase{5.0f, 40.0f, true}));

/// An opponent whose pitch a test can set.
class PitchedDriver : public AutomatedCarController {
public:
    void SetPitch(float degrees) { m_carAngleToGround = degrees; }
};

class AutomatedDriverTest : public VehicleFixture {
protected:
    // The settings and the level count are in place before the driver is created, because the
    // tests read its factors right after this call without running a frame. A minimum of 0 levels
    // leaves the choice of rule set to newer alone.
    PitchedDriver& Driver(int aiRank, int levelsDone, bool newer) {
        config.game.useNewAiDifficulty = newer ? 1 : 0;
        config.game.levelNo_NewAiDifficulty = 0;
        datas->SetTotalLevelDoneCount(levelsDone);
        auto& driver = scene.CreateObject("Opponent").AddComponent<PitchedDriver>();
        SpawnCar(0.0f, 20.0f);
        auto& finish = scene.CreateObject("Finish");
        finish.transform().SetPosition({200.0f, 0.0f, 0.0f});
        driver.SetAISpecificSettings(*car, finish.transform(), aiRank);
        return driver;
    }
};

// 100 levels under the newer rules: the first opponent's base factor is 0.4, so its chassis is held to 4 m/s.
TEST_F(AutomatedDriverTest, FirstOpponentAfterHundredLevelsIsLimitedToFourMetresPerSecond) {
    PitchedDriver& driver = Driver(0, 100, true);
    EXPECT_NEAR(driver.savedAiSpeed(), 0.4f, 1e-5f);
    EXPECT_NEAR(driver.aiSpeed(), 0.4f, 1e-5f);
    EXPECT_NEAR(driver.maxSpeed() * driver.aiSpeed(), 4.0f, 1e-4f);
}

TEST_F(AutomatedDriverTest, OlderRulesIgnoreExperience) {
    EXPECT_NEAR(Driver(1, 300, false).savedAiSpeed(), 0.7f, 1e-5f);
}

TEST_F(AutomatedDriverTest, PercentagesAreOfTheBaseFactor) {
    PitchedDriver& driver = Driver(2, 100, true);
    // 90° stays below the steep pitch at which the factor is drawn at random. The base factor is
    // 0.3 + 0.2 + 0.1 = 0.6, so 50 percent gives 0.3.
    driver.SetPitch(90.0f);
    driver.SetAiSpeed(50);
    EXPECT_NEAR(driver.aiSpeed(), 0.5f * 0.6f, 1e-5f);
}

// Pitched more than 120° nose-up, the factor is drawn in [0.9, 1] whatever the percentage.
TEST_F(AutomatedDriverTest, SteepPitchDrawsTheFactorAtRandom) {
    PitchedDriver& driver = Driver(0, 100, true);
    driver.SetPitch(121.0f);
    // The base factor here is 0.4, so by percentage even 100 could not give more than 0.4. A
    // result of 0.9 or above shows that the percentage was ignored.
    for (int pct : {10, 75, 100}) {
        driver.SetAiSpeed(pct);
        EXPECT_GE(driver.aiSpeed(), 0.9f);
        EXPECT_LE(driver.aiSpeed(), 1.0f);
    }
}

// With the finish at x = 200, standing at x = 50 is a progress of 0.25. The lead is the difference
// in x alone: the car's spawn height of 20 plays no part.
TEST_F(AutomatedDriverTest, LeadAndProgressAreMeasuredAlongTheCourse) {
    PitchedDriver& driver = Driver(0, 0, false);
    driver.transform().SetPosition({50.0f, 0.0f, 0.0f});
    EXPECT_NEAR(driver.Progress(), 0.25f, 1e-5f);
    EXPECT_NEAR(driver.Lead(), 50.0f - car->position().x, 1e-4f);
}

}  // namespace
}  // namespace Tarvo::Fixtures
