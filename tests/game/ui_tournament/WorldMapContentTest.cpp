// The shipped catalogue on the world map: each nation's framing places its territory, the territories stay
// apart, and each nation's prize resolves to its item once loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ContentFixture.h"
#include "Core/ContentCheck.h"
#include "UI/Map/WorldMap.h"

namespace Tarvo::Fixtures {
namespace {

class WorldMapContentTest : public ContentFixture {
protected:
    // Returns a fresh copy, so a test may alter its catalogue without touching another's. The load
    // is checked with EXPECT because an ASSERT cannot be used in a function that returns a value.
    GameAssets Shipped() {
        GameAssets assets;
        EXPECT_TRUE(ContentLoader::LoadCatalogue(ContentLoader::kCatalogueName, assets).ok());
        return assets;
    }
};

TEST_F(WorldMapContentTest, EveryNationsFramingBringsItsTerritoryToTheFocusAtItsFramedSize) {
    const GameAssets assets = Shipped();
    // Also keeps the loop from passing without checking anything on an empty list.
    ASSERT_EQ(assets.listNationInfos.size(), 16u);
    for (const NationInfo& n : assets.listNationInfos) {
        // A map point p appears at offset + zoom × p. For a centre at (100, 50) and a zoom of 2,
        // the offset must be the focus minus (200, 100); changing a zoom therefore means changing
        // its offset too.
        const glm::vec2 framed = n.zoomOffset + n.zoomLvl * WorldMap::TerritoryCentre(n);
        EXPECT_NEAR(framed.x, WorldMap::kFocus.x, 0.01f) << n.name;
        EXPECT_NEAR(framed.y, WorldMap::kFocus.y, 0.01f) << n.name;
        EXPECT_NEAR(n.zoomLvl * WorldMap::TerritoryRadius(n), WorldMap::kFramedRadius, 0.01f) << n.name;
        // On the map, whole.
        const glm::vec2 c = WorldMap::TerritoryCentre(n);
        const float r = WorldMap::TerritoryRadius(n);
        // The map's origin is its middle, so each side is half the size away and the whole circle
        // has to fit within it.
        EXPECT_LE(std::abs(c.x) + r, 0.5f * WorldMap::kSize.x) << n.name;
        EXPECT_LE(std::abs(c.y) + r, 0.5f * WorldMap::kSize.y) << n.name;
    }
}

TEST_F(WorldMapContentTest, NoTwoTerritoriesOverlap) {
    // Binding the reference to a member of the temporary keeps the whole GameAssets alive to the
    // end of the test. That would not hold if the list came from a function returning a reference.
    const auto& nations = Shipped().listNationInfos;
    for (std::size_t i = 0; i < nations.size(); ++i) {
        for (std::size_t j = i + 1; j < nations.size(); ++j) {
            const float apart = glm::length(WorldMap::TerritoryCentre(nations[i]) - WorldMap::TerritoryCentre(nations[j]));
            // Territories are treated as circles and may touch: radii of 30 and 40 need centres at
            // least 70 apart.
            EXPECT_GE(apart, WorldMap::TerritoryRadius(nations[i]) + WorldMap::TerritoryRadius(nations[j]))
                << nations[i].name << " and " << nations[j].name;
        }
    }
}

TEST_F(WorldMapContentTest, EachNationsPrizeResolvesToTheItemOfThatName) {
    const GameAssets assets = Shipped();
    for (const NationInfo& n : assets.listNationInfos) {
        const UnlockableContentScriptable* item = assets.NationItem(n);
        ASSERT_NE(item, nullptr) << n.name;
        EXPECT_EQ(item->name, n.unlockableContent);
        EXPECT_EQ(item->contentType, n.itemType);
        EXPECT_EQ(item->claimType, ClaimType::Tournament) << n.name << ": a nation's prize is a tournament item";
    }
}

TEST_F(WorldMapContentTest, ANameThatResolvesToNoItemFailsTheCheckNamingFileAndNation) {
    GameAssets assets = Shipped();
    assets.listNationInfos[3].unlockableContent = "Sunroof";
    // The lookup below uses what was resolved earlier, so the changed name has no effect until
    // this runs again.
    assets.ResolveNationItems();
    EXPECT_EQ(assets.NationItem(assets.listNationInfos[3]), nullptr);
    GameConfig config;
    ServiceSettings services;
    // The shipped config is loaded so that the bad nation is the only thing the check can report.
    ASSERT_TRUE(ContentLoader::LoadConfig(ContentLoader::kConfigName, config, services).ok());
    // The text is compared whole, with the zero-based index and the nation's name, so reordering
    // the catalogue's nations means updating it.
    EXPECT_EQ(ContentCheck::Check(config, services, assets, {}).error,
              "content/catalogue.json: listNationInfos[3] (Egypt): unlockableContent \"Sunroof\" is no item of the "
              "catalogue");
}

}  // namespace
}  // namespace Tarvo::Fixtures
