/*
 * Checks how a car's stats follow from its upgrade level and which level list a cohort gets, using
 * the small fixture catalogue. A car there has two authored stat entries, for the lowest and the
 * highest level, and the levels between are computed from them.
 */
#include <gtest/gtest.h>

#include <utility>

#include "Core/CarDatas.h"
#include "FixtureCatalogue.h"

namespace {

using Tarvo::CarStats;

TEST(CarDatasTest, EndLevelsAreTheAuthoredEntriesAndTheMiddleIsInterpolated) {
    const Tarvo::CarDatas car = Tarvo::Fixtures::Car("Buggy", Tarvo::ClaimType::Shop, 0).carDatas;
    const CarStats low = car.GetCarStat(0, 2);
    const CarStats mid = car.GetCarStat(1, 2);
    const CarStats high = car.GetCarStat(2, 2);
    EXPECT_EQ(low.wheelSpeed, 100.0f);
    EXPECT_EQ(high.friction, 12.0f);
    EXPECT_EQ(high.listStats, (std::vector<float>{3.0f, 6.0f}));
    // Level 1 of 2 is halfway: 100 + (200 - 100) / 2 = 150. Each number in listStats is blended in
    // the same way.
    EXPECT_EQ(mid.wheelSpeed, 150.0f);
    EXPECT_EQ(mid.acceleration, 250.0f);
    EXPECT_EQ(mid.friction, 10.0f);
    EXPECT_EQ(mid.listStats, (std::vector<float>{2.0f, 4.0f}));
    const CarStats third = car.GetCarStat(1, 3);
    // One third has no exact float value, so this check allows for rounding.
    EXPECT_FLOAT_EQ(third.wheelSpeed, 100.0f + 100.0f / 3.0f);
    EXPECT_EQ(car.GetCarStat(3, 3).wheelSpeed, 200.0f);
}

TEST(CarDatasTest, LevelsOutsideTheUpgradeRangeReadAsTheNearestEnd) {
    const Tarvo::CarDatas car = Tarvo::Fixtures::Car("Buggy", Tarvo::ClaimType::Shop, 0).carDatas;
    for (const auto& [level, wheelSpeed] : {std::pair{3, 200.0f}, std::pair{100, 200.0f}, std::pair{-1, 100.0f},
                                            std::pair{-50, 100.0f}}) {
        const CarStats stats = car.GetCarStat(level, 2);
        EXPECT_EQ(stats.wheelSpeed, wheelSpeed) << "level " << level;
        // Below 0 the first entry is expected and above the top the second, with no extrapolation.
        EXPECT_EQ(stats.listStats, level < 0 ? car.listCarStats[0].listStats : car.listCarStats[1].listStats);
    }
}

TEST(GameAssetsTest, LevelListFollowsTheCohortAtEachCall) {
    const Tarvo::GameAssets assets = Tarvo::Fixtures::Catalogue();
    Tarvo::GameSettings game;
    const auto& shortList = assets.levels(game);
    // Comparing addresses shows that levels() returns the catalogue's own list and not a copy.
    EXPECT_EQ(&shortList, &assets.shortLevels);
    game.cohortLevelSize = 1;
    EXPECT_EQ(&assets.levels(game), &assets.LongLevels);
}

}  // namespace
