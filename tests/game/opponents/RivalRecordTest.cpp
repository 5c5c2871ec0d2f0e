// Race outcomes as tarvo-rivals reads them: finish gaps both ways, falls on purpose against real ones, stuck
// opponents, and the table's medians and quartiles.
#include <gtest/gtest.h>

#include <vector>

#include "Opponents/RivalRecord.h"
#include "Opponents/RivalTable.h"

namespace Tarvo {
namespace {

// Feeds made-up races frame by frame into a RivalRecord and checks the RaceOutcome drawn from
// them, then checks how RivalTable interpolates quantiles and sums outcomes into a row. Race turns
// constant speeds into positions for the gap and fall tests, while the two stuck tests call Sample
// themselves because their opponents stop and start. Sample times run forward at 60 a second, and
// Outcome is asked once the samples are in, with the caller saying whether the player won.
constexpr double kFrame = 1.0 / 60.0;

/// Cars at constant speeds (m/s) from x = 0 for `seconds`; each opponent's rotation and falls from a function of time.
struct Race {
    RivalRecord record;
    double time = 0.0;

    void Drive(double seconds, float player, const std::vector<float>& opponents,
               float (*rotation)(double) = [](double) { return 0.0f; }, int (*falls)(double) = [](double) { return 0; }) {
        // Adding 1/60 six hundred times leaves a small rounding error, and the 1e-9 keeps it from
        // dropping the last sample: Drive(10.0, ...) takes 601, from 0 to about 10 s.
        for (double t = 0.0; t <= seconds + 1e-9; t += kFrame) {
            std::vector<OpponentSample> samples;
            for (float speed : opponents) {
                samples.push_back({.x = speed * static_cast<float>(time), .rotation = rotation(time), .fallsTaken = falls(time)});
            }
            record.Sample(time, player * static_cast<float>(time), samples);
            time += kFrame;
        }
    }
};

struct GapCase {
    const char* name;
    float player;                  // m/s
    std::vector<float> opponents;  // m/s
    float metres;                  // after 10 s
    double seconds;
};

class RivalGapTest : public ::testing::TestWithParam<GapCase> {};

// After 10 s at constant speeds the gap in metres is the speed difference times 10, and the interval is how long
// the leader took to cover the trailing car's distance less than the whole race.
TEST_P(RivalGapTest, ComparesThePlayerWithTheBestOpponent) {
    Race race;
    race.Drive(10.0, GetParam().player, GetParam().opponents);
    const RaceOutcome o = race.record.Outcome(GetParam().metres > 0.0f);
    EXPECT_NEAR(o.gapMetres, GetParam().metres, 0.05f);
    // The leader passes the trailing car's final distance somewhere between two samples, so the
    // interval may be off by a frame or two.
    EXPECT_NEAR(o.gapSeconds, GetParam().seconds, 2.0 * kFrame);
    EXPECT_EQ(o.won, GetParam().metres > 0.0f);
}

// PlayerAhead ends at 100 m against 80 m for the faster opponent: the player passed 80 m at 8 s,
// which gives 20 m and 10 - 8 = 2 s. FarBehindEveryone ends at 40 m against 80 m: the leader
// passed 40 m at 5 s, so both values come out negative, -40 m and -5 s.
INSTANTIATE_TEST_SUITE_P(
    Finishes, RivalGapTest,
    ::testing::Values(GapCase{"PlayerAhead", 10.0f, {8.0f, 5.0f}, 20.0f, 2.0},
                      GapCase{"BestOpponentAhead", 8.0f, {5.0f, 10.0f, 9.0f}, -20.0f, -2.0},
                      GapCase{"DeadHeat", 9.0f, {9.0f}, 0.0f, 0.0},
                      GapCase{"FarBehindEveryone", 4.0f, {8.0f, 8.0f}, -40.0f, -5.0}),
    [](const ::testing::TestParamInfo<GapCase>& p) { return std::string(p.param.name); });

// With no samples there is nothing to compare, so both gaps must be exactly zero while the
// caller's verdict still goes through.
TEST(RivalRecordTest, AnEmptyRaceMeasuresNothing) {
    const RaceOutcome o = RivalRecord{}.Outcome(true);
    EXPECT_TRUE(o.won);
    EXPECT_EQ(o.gapMetres, 0.0f);
    EXPECT_EQ(o.gapSeconds, 0.0);
}

struct TiltCase {
    float degrees;
    float tilt;
};

class RivalTiltTest : public ::testing::TestWithParam<TiltCase> {};

// Full turns are dropped and the rest is folded into 0 to 180: 270 becomes 90, -350 becomes 10,
// and 855 less two turns becomes 135.
TEST_P(RivalTiltTest, DegreesFromUprightWhateverTheTurns) {
    EXPECT_FLOAT_EQ(RivalRecord::Tilt(GetParam().degrees), GetParam().tilt) << GetParam().degrees;
}

INSTANTIATE_TEST_SUITE_P(Angles, RivalTiltTest,
                         ::testing::Values(TiltCase{0.0f, 0.0f}, TiltCase{90.0f, 90.0f}, TiltCase{-90.0f, 90.0f},
                                           TiltCase{180.0f, 180.0f}, TiltCase{270.0f, 90.0f},
                                           TiltCase{-350.0f, 10.0f}, TiltCase{720.0f + 135.0f, 135.0f}));

// Upside down from 2 s to 4 s of a 10 s race.
float OverBetweenTwoAndFour(double t) { return t >= 2.0 && t < 4.0 ? 180.0f : 0.0f; }
// The value is a running total, so it stays at 1 after the step, which comes 0.5 s before the car
// goes over at 2 s.
int FellAtOneAndAHalf(double t) { return t >= 1.5 ? 1 : 0; }
// The step comes 1.5 s before the car goes over, still within the 3 s, so this case too expects no
// real fall.
int FellAtHalfASecond(double t) { return t >= 0.5 ? 1 : 0; }
int NeverFell(double) { return 0; }

struct FallCase {
    const char* name;
    int (*falls)(double);
    int deliberate;
    int tipped;
};

class RivalFallTest : public ::testing::TestWithParam<FallCase> {};

// Going over within 3 s of a fall made on purpose belongs to that fall; otherwise it is a real one.
TEST_P(RivalFallTest, TellsFallsOnPurposeFromRealOnes) {
    Race race;
    race.Drive(10.0, 5.0f, {5.0f}, &OverBetweenTwoAndFour, GetParam().falls);
    const RaceOutcome o = race.record.Outcome(true);
    EXPECT_EQ(o.deliberateFalls, GetParam().deliberate);
    EXPECT_EQ(o.tippedOver, GetParam().tipped);
}

INSTANTIATE_TEST_SUITE_P(Falls, RivalFallTest,
                         ::testing::Values(FallCase{"JustFellOnPurpose", &FellAtOneAndAHalf, 1, 0},
                                           FallCase{"FellOnPurposeLongBefore", &FellAtHalfASecond, 1, 0},
                                           FallCase{"NoFallOnPurpose", &NeverFell, 0, 1}),
                         [](const ::testing::TestParamInfo<FallCase>& p) { return std::string(p.param.name); });

// The tilt goes 0, 130, 100, 170: the dip to 100 does not end the first tip-over, so the rise to
// 170 is not a new one.
TEST(RivalRecordTest, RockingPastTheThresholdsCountsOnce) {
    Race race;
    race.Drive(10.0, 5.0f, {5.0f}, [](double t) { return t < 1.0 ? 0.0f : t < 2.0 ? 130.0f : t < 3.0 ? 100.0f : 170.0f; });
    EXPECT_EQ(race.record.Outcome(true).tippedOver, 1) << "back on its wheels only under 60°";
}

// Each turn passes through the 120° around upright in a third of a second, too short a time to end
// the tip-over.
TEST(RivalRecordTest, TurningOverAndOverCountsOnce) {
    Race race;
    race.Drive(10.0, 5.0f, {5.0f}, [](double t) { return t < 1.0 ? 0.0f : static_cast<float>(360.0 * (t - 1.0)); });
    EXPECT_EQ(race.record.Outcome(true).tippedOver, 1) << "a turn a second, never a second on its wheels";
}

// The car is upright from 3 s to 5 s, longer than the second it needs, so going over at 5 s counts
// anew.
TEST(RivalRecordTest, GoingOverAgainAfterASecondOnItsWheelsCountsAgain) {
    Race race;
    race.Drive(10.0, 5.0f, {5.0f}, [](double t) { return (t > 2.0 && t < 3.0) || (t > 5.0 && t < 6.0) ? 180.0f : 0.0f; });
    EXPECT_EQ(race.record.Outcome(true).tippedOver, 2);
}

TEST(RivalRecordTest, AnOpponentThatStopsForTenSecondsIsStuck) {
    RivalRecord record;
    for (int frame = 0; frame <= 30 * 60; ++frame) {
        const double t = frame * kFrame;
        // Drives 5 s, stands 10.5 s, drives on; the other crawls at 0.2 m/s all the way.
        const float x = static_cast<float>(t < 5.0 ? 5.0 * t : t < 15.5 ? 25.0 : 25.0 + 5.0 * (t - 15.5));
        record.Sample(t, 5.0f * static_cast<float>(t), {{.x = x}, {.x = 0.2f * static_cast<float>(t)}});
    }
    EXPECT_EQ(record.Outcome(true).stuckOpponents, 1) << "2 m in 10 s is slow, not stuck";
}

// The stop runs from 5 s to 14.5 s, 9.5 s in all. The player stands at 0 for the whole 30 s and
// must not be counted either, since the count is for opponents.
TEST(RivalRecordTest, StandingStillForLessThanTenSecondsIsNotStuck) {
    RivalRecord record;
    for (int frame = 0; frame <= 30 * 60; ++frame) {
        const double t = frame * kFrame;
        const float x = static_cast<float>(t < 5.0 ? 5.0 * t : t < 14.5 ? 25.0 : 25.0 + 5.0 * (t - 14.5));
        record.Sample(t, 0.0f, {{.x = x}});
    }
    EXPECT_EQ(record.Outcome(false).stuckOpponents, 0);
}

struct QuantileCase {
    std::vector<double> values;
    double q;
    double expected;
};

class RivalQuantileTest : public ::testing::TestWithParam<QuantileCase> {};

// The values may come unsorted, and the place among them is q * (n - 1): for 1, 2, 3, 4 and q =
// 0.25 that is 0.75, three quarters of the way from 1 to 2, or 1.75. An empty list gives 0.
TEST_P(RivalQuantileTest, InterpolatesBetweenSortedValues) {
    EXPECT_DOUBLE_EQ(RivalTable::Quantile(GetParam().values, GetParam().q), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, RivalQuantileTest,
                         ::testing::Values(QuantileCase{{}, 0.5, 0.0}, QuantileCase{{3.0}, 0.25, 3.0},
                                           QuantileCase{{4.0, 1.0, 3.0, 2.0}, 0.5, 2.5},
                                           QuantileCase{{4.0, 1.0, 3.0, 2.0}, 0.25, 1.75},
                                           QuantileCase{{5.0, -1.0, 2.0}, 0.0, -1.0},
                                           QuantileCase{{5.0, -1.0, 2.0}, 1.0, 5.0}));

// A timeout adds to races and timeouts but leaves the gaps alone: the median of -4, 0.5 and 1.5 is
// 0.5, while a fourth gap of 0 would pull it to 0.25.
TEST(RivalTableTest, SumsARowWithTimeoutsAmongTheRaces) {
    RivalTable table;
    table.Add({.won = true, .gapMetres = 10.0f, .gapSeconds = 1.5, .deliberateFalls = 2, .tippedOver = 1, .stuckOpponents = 0});
    table.Add({.won = false, .gapMetres = -30.0f, .gapSeconds = -4.0, .deliberateFalls = 0, .tippedOver = 0, .stuckOpponents = 1});
    table.Add({.won = true, .gapMetres = 4.0f, .gapSeconds = 0.5, .deliberateFalls = 1, .tippedOver = 0, .stuckOpponents = 2});
    table.AddTimeout();
    const RivalTable::Row row = table.Summary();
    EXPECT_EQ(row.races, 4);
    EXPECT_EQ(row.wins, 2);
    EXPECT_EQ(row.timeouts, 1);
    EXPECT_EQ(row.closeFinishes, 2) << "within 2 s either way";
    EXPECT_EQ(row.deliberateFalls, 3);
    EXPECT_EQ(row.tippedOver, 1);
    EXPECT_EQ(row.stuckOpponents, 3);
    EXPECT_EQ(row.racesTipped, 1);
    EXPECT_EQ(row.racesStuck, 2) << "two stuck in one race is one race";
    EXPECT_DOUBLE_EQ(row.gapSeconds.median, 0.5) << "timeouts are not measured";
    EXPECT_DOUBLE_EQ(row.gapMetres.least, -30.0);
    EXPECT_DOUBLE_EQ(row.gapMetres.most, 10.0);
}

}  // namespace
}  // namespace Tarvo
