/*
 * Runs the registration of all game content in a fixed order and reports what the engine's
 * registries then hold, so that references can be checked by name after RegisterAll.
 */
#include "Core/GameTemplates.h"

#include "Opponents/OpponentContent.h"
#include "Vehicle/Models/VehicleContent.h"
#include "Vehicle/PlayerCarTemplate.h"
#include "World/Environments/EnvironmentContent.h"
#include "World/Obstacles/ObstacleContent.h"
#include "World/WorldTemplates.h"
#include "engine/core/Templates.h"
#include "engine/render/MaterialLibrary.h"

namespace Tarvo {

// Errors are held until every step has run, so a bad pattern file does not keep later content from
// registering.
ContentResult GameTemplates::RegisterAll() {
    RegisterEnvironmentContent();
    const std::vector<std::string> patternErrors = RegisterObstacleContent();
    RegisterVehicleContent();
    PlayerCarTemplate::Register();
    const ContentResult opponents = RegisterOpponentContent();
    WorldTemplates::RegisterMissing();
    if (!patternErrors.empty()) return {patternErrors.front()};
    return opponents;
}

ContentReferences GameTemplates::Known() {
    ContentReferences known;
    // Moving the names out relies on Names() returning a list of its own.
    for (std::string& name : engine::Templates::Names()) known.templates.insert(std::move(name));
    for (std::string& name : engine::MaterialLibrary::Names()) known.materials.insert(std::move(name));
    return known;
}

}  // namespace Tarvo
