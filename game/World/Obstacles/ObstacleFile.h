// ObstacleFile: an obstacle pattern as a data file (curve segment keys and placements).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "World/ObstacleSO.h"

namespace Tarvo::ObstacleFile {

/// { "name", "curve": [ [x, dy] … ] (m from the pattern's start, straight segments),
///   "objects": [ { "prefab", "position": [x, y], "scale": [x, y, z], "rotation": degrees about z,
///                  "colliderPoints": [ [x, y] … ], "bodyType": "Dynamic" | "Kinematic" | "Static",
///                  "bridgeLength": m } … ] }
/// The curve needs at least two keys, rising in x from 0; every prefab must be a registered template.
std::optional<ObstacleSO> Parse(const std::string& text, const std::string& source, std::string& error);
/// Loads every *.json of `folder` (in name order) into the ObstacleLibrary. Returns one error per bad file.
std::vector<std::string> RegisterFolder(const std::filesystem::path& folder);

}  // namespace Tarvo::ObstacleFile
