// The tournament's rules as the map applies them: the prize, the cooldown's clock and text, and the draws.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "Core/GameSettings.h"
#include "UI/Panels/TournamentPanel.h"
#include "engine/core/Random.h"

namespace Tarvo {
namespace {

TEST(TournamentRulesTest, ThePrizeGrowsWithEachNewNationAndIsFlatForABeatenOne) {
    const GameSettings game;  // 550 base, 200 per nation beaten, 500 for a beaten nation
    EXPECT_EQ(TournamentPanel::PrizeCoins(game, {}, 3), 550);
    EXPECT_EQ(TournamentPanel::PrizeCoins(game, {3}, 5), 750) << "a new nation after one win";
    EXPECT_EQ(TournamentPanel::PrizeCoins(game, {3}, 3), 500) << "the nation already beaten";
    EXPECT_EQ(TournamentPanel::PrizeCoins(game, {0, 1, 2, 4}, 3), 1350);
}

TEST(TournamentRulesTest, TheCooldownIsASignedDifferenceShownAsTheTimeOfDayLeft) {
    EXPECT_EQ(TournamentPanel::CooldownLeft(1'700'028'800, 1'700'000'000), 28'800);
    EXPECT_EQ(TournamentPanel::CooldownLeft(1'700'000'000, 1'700'000'001), -1);
    // Skipped (0) or never set: long past, not four thousand million seconds ahead.
    EXPECT_LT(TournamentPanel::CooldownLeft(0, 1'700'000'000), 0);
    struct Case {
        std::int32_t seconds;
        const char* text;
    };
    for (const Case& c : {Case{28'800, "08:00:00"}, Case{28'743, "07:59:03"}, Case{1, "00:00:01"},
                          Case{86'399, "23:59:59"}, Case{90'061, "01:01:01"}}) {
        EXPECT_EQ(TournamentPanel::CooldownText(c.seconds), c.text) << c.seconds;
    }
}

TEST(TournamentRulesTest, ADrawNeverRepeatsTheCurrentOpponent) {
    engine::Random random(7);
    for (int current = -1; current < 5; ++current) {
        for (int i = 0; i < 500; ++i) {
            const int drawn = TournamentPanel::DrawOpponent(random, 5, current);
            ASSERT_NE(drawn, current);
            ASSERT_GE(drawn, 0);
            ASSERT_LT(drawn, 5);
            ASSERT_NE(TournamentPanel::RedrawOpponent(random, 5, {1, 3}, current), current);
        }
    }
    EXPECT_EQ(TournamentPanel::DrawOpponent(random, 1, -1), 0);
    EXPECT_EQ(TournamentPanel::DrawOpponent(random, 0, -1), -1);
    EXPECT_EQ(TournamentPanel::RedrawOpponent(random, 1, {}, 0), 0) << "no other nation: the opponent stays";
}

TEST(TournamentRulesTest, AnUnbeatenNationIsRedrawnTwiceAsOftenAsABeatenOne) {
    // Nations 1 and 3 are beaten; the current opponent 0 is never drawn, so 1 and 3 weigh 1 each and 2 and 4 weigh
    // 2 each: 1/6, 1/3, 1/6, 1/3.
    engine::Random random(20261225);
    constexpr int kDraws = 60'000;
    std::array<int, 5> count{};
    for (int i = 0; i < kDraws; ++i) ++count[static_cast<std::size_t>(TournamentPanel::RedrawOpponent(random, 5, {1, 3}, 0))];
    EXPECT_EQ(count[0], 0);
    const double beaten = (count[1] + count[3]) / 2.0;
    const double unbeaten = (count[2] + count[4]) / 2.0;
    // A binomial share of 1/6 over 60,000 draws has a standard deviation of about 0.15 %: 2 ± 0.1 is far outside
    // chance and far from the 1:1 of a uniform draw.
    EXPECT_NEAR(unbeaten / beaten, 2.0, 0.1);
    for (int n : {1, 3}) EXPECT_NEAR(count[static_cast<std::size_t>(n)] / double(kDraws), 1.0 / 6.0, 0.01) << n;
    for (int n : {2, 4}) EXPECT_NEAR(count[static_cast<std::size_t>(n)] / double(kDraws), 1.0 / 3.0, 0.01) << n;
}

}  // namespace
}  // namespace Tarvo
