// ShippedContent: what a car test needs to drive on what ships: every template a level file or an obstacle pattern
// names, the catalogue's cars and the configuration.
#pragma once

#include <gtest/gtest.h>

#include "Core/ContentLoader.h"
#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Services/ServiceSettings.h"
#include "World/Environments/EnvironmentContent.h"
#include "World/Obstacles/ObstacleContent.h"
#include "World/WorldTemplates.h"

namespace Tarvo::Fixtures {

/// Registers the templates and loads the obstacle patterns, then puts the shipped cars into `assets` and the
/// shipped configuration (no fake rivals) into `config`. A content file that does not load fails the test.
inline void UseShippedContent(GameAssets& assets, GameConfig& config) {
    WorldTemplates::RegisterMissing();
    RegisterEnvironmentContent();
    ASSERT_TRUE(RegisterObstacleContent().empty());
    GameAssets shipped;
    const ContentResult catalogue = ContentLoader::LoadCatalogue(ContentLoader::kCatalogueName, shipped);
    ASSERT_TRUE(catalogue.ok()) << catalogue.error;
    assets.unlockableCarScriptableArray = shipped.unlockableCarScriptableArray;
    ServiceSettings services;
    const ContentResult settings = ContentLoader::LoadConfig(ContentLoader::kConfigName, config, services);
    ASSERT_TRUE(settings.ok()) << settings.error;
    config.game.cohortFakeMulti = 0;
}

}  // namespace Tarvo::Fixtures
