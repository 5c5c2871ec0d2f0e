/*
 * Registers the templates before reading the pattern files, because a pattern naming a prefab that
 * is not yet registered is refused.
 */
#include "World/Obstacles/ObstacleContent.h"

#include "World/Obstacles/ObstacleFile.h"
#include "World/Obstacles/ObstacleTemplates.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace Tarvo {

std::vector<std::string> RegisterObstacleContent() {
    ObstacleTemplates::RegisterAll();
    auto errors = ObstacleFile::RegisterFolder(engine::Content::Folder() / "obstacles");
    for (const auto& error : errors) engine::Log::Debug(error);
    return errors;
}

}  // namespace Tarvo
