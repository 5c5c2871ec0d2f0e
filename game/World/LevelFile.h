// LevelFile: a level as a data file (curve keys, spawner values, placed templates) and the template built
// from it.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Core/ContentResult.h"
#include "Core/EnviroType.h"
#include "Core/GameAssets.h"
#include "World/LevelType.h"
#include "engine/math/Curve.h"

namespace engine {
class Object;
}

namespace Tarvo {

/// One template placed in a level, with the per-template values it overrides.
struct LevelObject {
    std::string templateName;
    glm::vec3 position{0.0f};
    float rotation = 0.0f;  // degrees about z
    glm::vec3 scale{1.0f};
    /// Diamond: forces the bonus look and value.
    std::optional<bool> special;
    /// A template with a polygon collider (a ramp): its outline, m in the object's local space.
    std::optional<std::vector<glm::vec2>> colliderPoints;
    /// A bridge: its length in m, as obstacle patterns give it.
    std::optional<float> bridgeLength;
};

/// The content of one level file (JSON):
/// { "name", "levelType": "Classic" | "Tournament", "enviroType": "Green" …,
///   "spawner": { "nbSubDiv", "xOffset", "yOffset", "xScale", "yScale", "width", "nbTrees" },
///   "curve": [ [time, value] | { "time", "value", "inTangent", "outTangent", "inWeight", "outWeight",
///              "weightedMode": "None" | "In" | "Out" | "Both" } … ],
///   "vehicleSpawner": [x, y], "arrival": [x, y],
///   "objects": [ { "template", "position": [x, y, z], "rotation", "scale": [x, y, z],
///                  "overrides": { "special": bool, "colliderPoints": [[x, y] …], "bridgeLength": m } } ] }
/// A key given as [time, value] is a straight segment key (zero tangents and weights on both sides).
struct LevelFile {
    std::string name;
    LevelType levelType = LevelType::Classic;
    EnviroType enviroType = EnviroType::Green;
    int nbSubDiv = 100;
    float xOffset = 0.0f, yOffset = 0.0f, xScale = 100.0f, yScale = 10.0f, width = 5.0f;
    int nbTrees = 0;
    engine::Curve curve;
    glm::vec2 vehicleSpawner{5.0f, 5.0f};
    glm::vec2 arrival{95.0f, 0.0f};
    std::vector<LevelObject> objects;

    /// Parses and checks `text`: every field typed, required fields present, numbers finite and inside what the
    /// game can build and race (see LevelFile.cpp for the ranges), templates known, the start above the ground
    /// and the finish ahead of it. On failure `error` reads "<source>: <entry>: <problem>" and nothing is
    /// returned.
    static std::optional<LevelFile> Parse(const std::string& text, const std::string& source,
                                          std::string& error);
    /// Parse of a file, its messages naming the file by its path.
    static std::optional<LevelFile> Load(const std::filesystem::path& path, std::string& error);
    /// Parse of a file, its messages naming it `source`.
    static std::optional<LevelFile> LoadAs(const std::filesystem::path& path, const std::string& source,
                                           std::string& error);
    /// Loads, checks and registers every level the catalogue names (random level, both lists, the nations'
    /// levels) from the content folder's levels/. The first problem (a listed level without a file, or a bad
    /// file) is the result: the game does not start on it. Each level's type goes into `types` under its name,
    /// for the catalogue's check.
    static ContentResult RegisterListed(const GameAssets& assets, std::map<std::string, LevelType, std::less<>>& types);
    /// World y, m, of the ground at curve time t (without the terrain builder's jitter).
    float GroundHeight(float t) const;
    /// Registers this level as a template under its name.
    void Register() const;
    /// Builds the level into `root`: the level component, terrain builder, spawn point, finish line, camera
    /// rig, name-tag container, light and the placed templates.
    void Build(engine::Object& root) const;
};

}  // namespace Tarvo
