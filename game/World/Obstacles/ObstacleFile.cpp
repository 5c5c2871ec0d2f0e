#include "World/Obstacles/ObstacleFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "World/ObstacleLibrary.h"
#include "engine/core/Templates.h"
#include "engine/platform/Storage.h"

namespace Tarvo::ObstacleFile {

namespace {
using Json = nlohmann::json;

/// A problem in the file; Parse turns it into the error text.
struct Problem {
    std::string what;
};

void Require(bool ok, const std::string& what) {
    if (!ok) throw Problem{what};
}

template <glm::length_t N>
glm::vec<N, float> Vector(const Json& value, const std::string& what) {
    Require(value.is_array() && value.size() == N, what + " is not " + std::to_string(N) + " numbers");
    glm::vec<N, float> v{};
    for (glm::length_t i = 0; i < N; ++i) {
        const Json& n = value[static_cast<std::size_t>(i)];
        Require(n.is_number(), what + " is not " + std::to_string(N) + " numbers");
        v[i] = n.get<float>();
    }
    return v;
}

float Number(const Json& object, const char* key, float fallback, const std::string& what) {
    if (!object.contains(key)) return fallback;
    Require(object.at(key).is_number(), what + " \"" + key + "\" is not a number");
    return object.at(key).get<float>();
}

engine::Curve ParseCurve(const Json& keys) {
    Require(keys.is_array() && keys.size() >= 2, "\"curve\" needs at least two keys");
    engine::Curve curve;
    float previous = -1.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const glm::vec2 k = Vector<2>(keys[i], "curve key " + std::to_string(i));
        Require(i > 0 || k.x == 0.0f, "the curve starts at x 0");
        Require(k.x > previous, "curve key " + std::to_string(i) + " does not move on in x");
        previous = k.x;
        curve.AddKey({.time = k.x, .value = k.y, .inTangent = 0.0f, .outTangent = 0.0f, .inWeight = 0.0f,
                      .outWeight = 0.0f, .weightedMode = engine::WeightedMode::Both});
    }
    return curve;
}

engine::BodyType ParseBodyType(const Json& value, const std::string& what) {
    static constexpr std::array<const char*, 3> kNames{"Dynamic", "Kinematic", "Static"};
    Require(value.is_string(), what + " bodyType is not a name");
    const auto it = std::find(kNames.begin(), kNames.end(), value.get<std::string>());
    Require(it != kNames.end(), what + " bodyType is not Dynamic, Kinematic or Static");
    return static_cast<engine::BodyType>(it - kNames.begin());
}

PrefabData ParsePlacement(const Json& entry, std::size_t index) {
    const std::string what = "object " + std::to_string(index);
    Require(entry.is_object() && entry.contains("prefab") && entry.at("prefab").is_string(), what + " has no prefab");
    PrefabData data;
    data.prefab = entry.at("prefab").get<std::string>();
    Require(engine::Templates::Has(data.prefab), what + " names an unknown template \"" + data.prefab + "\"");
    if (entry.contains("position")) data.position = Vector<2>(entry.at("position"), what + " position");
    if (entry.contains("scale")) data.scale = Vector<3>(entry.at("scale"), what + " scale");
    data.rotation = glm::angleAxis(glm::radians(Number(entry, "rotation", 0.0f, what)), glm::vec3(0.0f, 0.0f, 1.0f));
    if (entry.contains("colliderPoints")) {
        const Json& points = entry.at("colliderPoints");
        Require(points.is_array(), what + " colliderPoints is not a list");
        for (const Json& p : points) data.colliderPoints.push_back(Vector<2>(p, what + " collider point"));
    }
    if (entry.contains("bodyType")) data.isRigidbodyType = ParseBodyType(entry.at("bodyType"), what);
    data.bridgeLength = Number(entry, "bridgeLength", 0.0f, what);
    return data;
}
}  // namespace

std::optional<ObstacleSO> Parse(const std::string& text, const std::string& source, std::string& error) {
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = source + ": not JSON";
        return std::nullopt;
    }
    try {
        ObstacleSO pattern;
        Require(root.is_object() && root.contains("name") && root.at("name").is_string() &&
                    !root.at("name").get<std::string>().empty(),
                "\"name\" is not a name");
        pattern.name = root.at("name").get<std::string>();
        Require(root.contains("curve"), "missing \"curve\"");
        pattern.curve = ParseCurve(root.at("curve"));
        if (root.contains("objects")) {
            const Json& objects = root.at("objects");
            Require(objects.is_array(), "\"objects\" is not a list");
            for (std::size_t i = 0; i < objects.size(); ++i) pattern.objectsDatas.push_back(ParsePlacement(objects[i], i));
        }
        return pattern;
    } catch (const Problem& problem) {
        error = source + ": " + problem.what;
        return std::nullopt;
    }
}

std::vector<std::string> RegisterFolder(const std::filesystem::path& folder) {
    std::vector<std::string> errors;
    std::string listing;
    const auto files = engine::Storage::FilesIn(folder, ".json", listing);
    if (!listing.empty()) errors.push_back(listing);
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (auto pattern = Parse(text.str(), file.filename().string(), error)) {
            ObstacleLibrary::Register(std::move(*pattern));
        } else {
            errors.push_back(error);
        }
    }
    return errors;
}

}  // namespace Tarvo::ObstacleFile
