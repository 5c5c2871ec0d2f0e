// The garage badge on the shipped catalogue and configuration: a fresh player with no coins has nothing to buy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "ContentFixture.h"
#include "Core/ContentLoader.h"
#include "Core/GameDatas.h"
#include "TempDataFolder.h"
#include "engine/platform/PreferenceStore.h"

namespace Tarvo::Fixtures {
namespace {

class GarageBadgeTest : public ContentFixture {
protected:
    GarageBadgeTest() {
        EXPECT_TRUE(ContentLoader::Load(content.config, content.services, content.assets).ok());
        datas = std::make_unique<GameDatas>(content.assets, content.config, preferences);
        datas->LoadDatas();  // a fresh save: the starting car only, every car at level 0
    }

    TempDataFolder folder;
    LoadedContent content;
    engine::PreferenceStore preferences{folder.path() / "prefs.json"};
    std::unique_ptr<GameDatas> datas;
};

TEST_F(GarageBadgeTest, ShowsOnlyWhatTheBalanceCanPay) {
    const GameSettings& game = content.config.game;
    const auto& cars = content.assets.unlockableCarScriptableArray;
    const std::uint64_t firstUpgrade = static_cast<std::uint64_t>(game.upgradePricesArray[0]);
    struct Case {
        const char* what;
        std::uint64_t balance;
        bool shown;
    };
    for (const Case& c : {Case{"no coins", 0, false}, Case{"one short of the first upgrade", firstUpgrade - 1, false},
                          Case{"the first upgrade", firstUpgrade, true}}) {
        datas->SetSoftCurrency(c.balance);
        EXPECT_EQ(datas->HasGaragePurchaseAvailable(), c.shown) << c.what;
    }
    // Every car the player owns, by the list or by its claim type, fully upgraded: the cheapest car for sale is
    // what is left, and no car is ever on sale for nothing.
    std::vector<int> levels(cars.size(), 0);
    std::int64_t cheapestForSale = INT64_MAX;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (datas->IsContentUnlocked(cars[i])) {
            levels[i] = game.carUpgradeCount;
        } else {
            cheapestForSale = std::min<std::int64_t>(cheapestForSale, cars[i].carPrice);
        }
    }
    ASSERT_LT(cheapestForSale, INT64_MAX);
    EXPECT_GT(cheapestForSale, 0);
    datas->SetCarLevels(levels);
    datas->SetSoftCurrency(static_cast<std::uint64_t>(cheapestForSale) - 1);
    EXPECT_FALSE(datas->HasGaragePurchaseAvailable());
    datas->SetSoftCurrency(static_cast<std::uint64_t>(cheapestForSale));
    EXPECT_TRUE(datas->HasGaragePurchaseAvailable());
}

}  // namespace
}  // namespace Tarvo::Fixtures
