// ObstacleContent: the obstacles' templates and the pattern files, made ready for the random generator.
#pragma once

#include <string>
#include <vector>

namespace Tarvo {

/// Registers the obstacle templates (bridges, rocks, mud, water, waterfalls per environment, the splash) and
/// loads content/obstacles/*.json into the ObstacleLibrary. Each bad file is a debug-log line; the errors
/// are returned as well. Call once at boot, after the environments' content; calling again replaces
/// everything with identical copies.
std::vector<std::string> RegisterObstacleContent();

}  // namespace Tarvo
