// The second-generation opponent: its set-up by rank and experience, its falls, their cool-down and budget, the
// smaller lead that makes it fall near the finish, and its top speed by levels done.
#include <gtest/gtest.h>

#include "Opponents/NewAutomatedCarController.h"
#include "VehicleFixture.h"

namespace Tarvo::Fixtures {
namespace {

// Checks NewAutomatedCarController in two ways: its static rules, top speed and rubber band,
// against tables, and its set-up and falls on a component given a car and a finish.
// SetAISpecificSettings comes before the readings, because rank, extra lead and fall budget follow
// from it and from the stored count of levels done. The fall tests then step AdvanceFall by hand
// at 90 steps a second and watch CanFall, whose answer RubberBand takes as an argument.
constexpr float kStep = 1.0f / 90.0f;

// With two levels done, aiRank 1 and 2 both give 1 in whole-number division and so share one lead,
// budget and speed. In the rows from three levels on, the rank is aiRank + 1 and the budget 5 -
// aiRank: aiRank 2 gives 3 and 3.
struct SetUpCase {
    int levelsDone;
    int aiRank;
    int rank;
    int flips;
    float speed;
};

class SecondGenerationSetUpTest : public VehicleFixture, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(SecondGenerationSetUpTest, RankLeadAndBudget) {
    const auto& c = GetParam();
    datas->SetTotalLevelDoneCount(c.levelsDone);
    SpawnCar(0.0f, 20.0f);
    auto& driver = scene.CreateObject("Opponent").AddComponent<NewAutomatedCarController>();
    driver.SetAISpecificSettings(*car, scene.CreateObject("Finish").transform(), c.aiRank);
    EXPECT_EQ(driver.aiRank(), c.rank);
    EXPECT_FLOAT_EQ(driver.aiDistance(), static_cast<float>(c.rank));
    EXPECT_EQ(driver.flipCount(), c.flips);
    EXPECT_NEAR(driver.aiSpeed(), c.speed, 1e-5f);
}

// The first three levels pair the opponents up ((aiRank + 1) / 2); from then on each gets its own rank.
INSTANTIATE_TEST_SUITE_P(Table, SecondGenerationSetUpTest,
                         ::testing::Values(SetUpCase{0, 0, 0, 5, 0.6f}, SetUpCase{2, 1, 1, 4, 0.65f},
                                           SetUpCase{2, 2, 1, 4, 0.65f}, SetUpCase{3, 0, 1, 5, 0.65f},
                                           SetUpCase{3, 1, 2, 4, 0.75f}, SetUpCase{40, 2, 3, 3, 0.85f}));

struct TopSpeedCase {
    int levelsDone;
    float maxSpeed;
};

class SecondGenerationTopSpeedTest : public ::testing::TestWithParam<TopSpeedCase> {};

// The rows fit 3.5 + 1.5 * levels / 32, capped at 5: 16 levels give 3.5 + 0.75 = 4.25, and 500
// give no more than 32 do.
TEST_P(SecondGenerationTopSpeedTest, GrowsWithLevelsDone) {
    EXPECT_NEAR(NewAutomatedCarController::MaxSpeedAfter(GetParam().levelsDone), GetParam().maxSpeed, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondGenerationTopSpeedTest,
                         ::testing::Values(TopSpeedCase{0, 3.5f}, TopSpeedCase{16, 4.25f}, TopSpeedCase{31, 4.953125f},
                                           TopSpeedCase{32, 5.0f}, TopSpeedCase{500, 5.0f}));

struct BandCase {
    const char* row;
    float x;
    float lead;
    float progress;
    bool canFall;
    std::optional<float> factor;  // nothing: it falls
};

class SecondGenerationRubberBandTest : public ::testing::TestWithParam<BandCase> {};

// Rank value 2 and an extra lead of 2 m.
TEST_P(SecondGenerationRubberBandTest, Row) {
    const auto& c = GetParam();
    const auto got = NewAutomatedCarController::RubberBand(c.x, c.lead, c.progress, 2, 2.0f, c.canFall);
    ASSERT_EQ(got.has_value(), c.factor.has_value()) << c.row;
    if (got) {
        EXPECT_NEAR(*got, *c.factor, 1e-5f) << c.row;
    }
}

// With 2 m extra, a lead must exceed 35 + 2 = 37 m to make it fall: 38 falls, exactly 37 slows to
// 0.7. From progress 0.85 the limit drops to 15 + 2 = 17 m, so 17.5 falls there but slows at 0.84.
// Before x = 5 the factor is 0.8 even 60 m ahead.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, SecondGenerationRubberBandTest,
    ::testing::Values(BandCase{"before x = 5", 4.0f, 60.0f, 0.0f, true, 0.8f},
                      BandCase{"37 + 2 ahead falls", 100.0f, 38.0f, 0.5f, true, std::nullopt},
                      BandCase{"exactly 35 + 2 ahead slows", 100.0f, 37.0f, 0.5f, true, 0.7f},
                      BandCase{"past 85 % a lead of 15 + 2 falls", 100.0f, 17.5f, 0.85f, true, std::nullopt},
                      BandCase{"before 85 % the same lead slows", 100.0f, 17.5f, 0.84f, true, 0.7f},
                      BandCase{"no fall allowed slows", 100.0f, 60.0f, 0.9f, false, 0.7f},
                      BandCase{"ahead by 10", 100.0f, 12.0f, 0.9f, true, 0.75f},
                      BandCase{"player far ahead", 100.0f, -16.0f, 0.5f, true, 1.25f},
                      BandCase{"level", 100.0f, 0.0f, 0.5f, true, 0.75f}));

class SecondGenerationFallTest : public VehicleFixture {
protected:
    NewAutomatedCarController& Driver() {
        auto& driver = scene.CreateObject("Opponent").AddComponent<NewAutomatedCarController>();
        SpawnCar(0.0f, 20.0f);
        driver.SetAISpecificSettings(*car, scene.CreateObject("Finish").transform(), 0);
        return driver;
    }
    static void Run(NewAutomatedCarController& driver, float seconds) {
        // Adding 0.5 rounds to the nearest whole step, where the cast alone would cut a product
        // just under 585 down to 584.
        for (int i = 0; i < static_cast<int>(seconds * 90.0f + 0.5f); ++i) driver.AdvanceFall(kStep);
    }
};

// One step and then 90 make 91, just past the one-second fall. The next call and 450 more bring
// the total to 542 steps, two beyond the 540 that the fall and the five-second cool-down take
// together.
TEST_F(SecondGenerationFallTest, AFallLastsOneSecondThenCoolsDownForFive) {
    NewAutomatedCarController& driver = Driver();
    ASSERT_TRUE(driver.CanFall());
    driver.Fall();
    EXPECT_TRUE(driver.AdvanceFall(kStep)) << "falling: the rest of the step is skipped";
    Run(driver, 1.0f);
    EXPECT_FALSE(driver.AdvanceFall(kStep)) << "the fall is over after a second";
    EXPECT_FALSE(driver.CanFall()) << "the cool-down runs";
    Run(driver, 5.0f);
    EXPECT_TRUE(driver.CanFall());
}

// The first opponent after three levels may fall five times a race, then only slows down.
TEST_F(SecondGenerationFallTest, TheBudgetRunsOut) {
    // Has to come before Driver(), whose set-up call depends on the count.
    datas->SetTotalLevelDoneCount(10);
    NewAutomatedCarController& driver = Driver();
    for (int fall = 0; fall < 5; ++fall) {
        ASSERT_TRUE(driver.CanFall()) << "fall " << fall;
        driver.Fall();
        // 6.5 s outlasts the fall and its cool-down, 1 + 5 s, so the refusal after the last fall
        // comes from the empty budget.
        Run(driver, 6.5f);
    }
    EXPECT_EQ(driver.flipCount(), 0);
    EXPECT_FALSE(driver.CanFall());
    EXPECT_TRUE(NewAutomatedCarController::RubberBand(100.0f, 60.0f, 0.5f, driver.aiRank(), driver.aiDistance(),
                                                      driver.CanFall())
                    .has_value());
}

}  // namespace
}  // namespace Tarvo::Fixtures
