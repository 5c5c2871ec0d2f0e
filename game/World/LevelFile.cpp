#include "World/LevelFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "World/Checkpoint.h"
#include "World/Diamond.h"
#include "World/EndLevelTrigger.h"
#include "World/EnviroSpawner.h"
#include "World/Level.h"
#include "World/Obstacles/Bridge.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/platform/Storage.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/VirtualCamera.h"

namespace Tarvo {

namespace {
using Json = nlohmann::json;

/// A problem in the file, reported with its source name by Parse.
struct Problem {
    std::string what;
};

const Json& Field(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) throw Problem{std::string("missing \"") + key + "\""};
    return object.at(key);
}

float Number(const Json& value, const std::string& what) {
    if (!value.is_number()) throw Problem{what + " is not a number"};
    return value.get<float>();
}

float NumberOr(const Json& object, const char* key, float fallback) {
    return object.contains(key) ? Number(object.at(key), std::string("\"") + key + "\"") : fallback;
}

template <glm::length_t N>
glm::vec<N, float> Vector(const Json& value, const std::string& what) {
    if (!value.is_array() || value.size() != N)
        throw Problem{what + " is not an array of " + std::to_string(N) + " numbers"};
    glm::vec<N, float> v{};
    for (glm::length_t i = 0; i < N; ++i) v[i] = Number(value[static_cast<std::size_t>(i)], what);
    return v;
}

template <class E, std::size_t N>
E Named(const Json& value, const std::array<const char*, N>& names, const std::string& what) {
    if (value.is_string()) {
        for (std::size_t i = 0; i < N; ++i) {
            if (value.get<std::string>() == names[i]) return static_cast<E>(i);
        }
    }
    throw Problem{what + " is not one of the known names"};
}

constexpr std::array<const char*, 2> kLevelTypes{"Classic", "Tournament"};
constexpr std::array<const char*, 4> kWeightedModes{"None", "In", "Out", "Both"};

engine::Keyframe ParseKey(const Json& key, std::size_t index) {
    const std::string what = "curve key " + std::to_string(index);
    if (key.is_array()) {
        const glm::vec2 tv = Vector<2>(key, what);
        return {.time = tv.x,
                .value = tv.y,
                .inTangent = 0.0f,
                .outTangent = 0.0f,
                .inWeight = 0.0f,
                .outWeight = 0.0f,
                .weightedMode = engine::WeightedMode::Both};
    }
    if (!key.is_object()) throw Problem{what + " is neither [time, value] nor an object"};
    engine::Keyframe k;
    k.time = Number(Field(key, "time"), what + " time");
    k.value = Number(Field(key, "value"), what + " value");
    k.inTangent = NumberOr(key, "inTangent", 0.0f);
    k.outTangent = NumberOr(key, "outTangent", 0.0f);
    k.inWeight = NumberOr(key, "inWeight", 1.0f / 3.0f);
    k.outWeight = NumberOr(key, "outWeight", 1.0f / 3.0f);
    if (key.contains("weightedMode"))
        k.weightedMode =
            Named<engine::WeightedMode>(key.at("weightedMode"), kWeightedModes, what + " weightedMode");
    return k;
}

void ParseOverride(const std::string& key, const Json& value, const std::string& what, LevelObject& o) {
    if (key == "special") {
        if (!value.is_boolean()) throw Problem{what + " override \"special\" is not true or false"};
        o.special = value.get<bool>();
    } else if (key == "colliderPoints") {
        // The polygon collider needs a real polygon: fewer points would leave the template's stand-in in
        // place.
        if (!value.is_array() || value.size() < 3)
            throw Problem{what + " override \"colliderPoints\" needs at least three points"};
        std::vector<glm::vec2> points;
        for (const Json& p : value) points.push_back(Vector<2>(p, what + " collider point"));
        o.colliderPoints = std::move(points);
    } else if (key == "bridgeLength") {
        const float length = Number(value, what + " override \"bridgeLength\"");
        if (length <= 0.0f) throw Problem{what + " override \"bridgeLength\" must be positive"};
        o.bridgeLength = length;
    } else {
        throw Problem{what + " overrides an unknown value \"" + key + "\""};
    }
}

LevelObject ParseObject(const Json& entry, std::size_t index) {
    const std::string what = "object " + std::to_string(index);
    LevelObject o;
    const Json& name = Field(entry, "template");
    if (!name.is_string() || name.get<std::string>().empty()) throw Problem{what + " has no template name"};
    o.templateName = name.get<std::string>();
    if (!engine::Templates::Has(o.templateName))
        throw Problem{what + " names an unknown template \"" + o.templateName + "\""};
    if (entry.contains("position")) {
        const Json& p = entry.at("position");
        o.position = p.is_array() && p.size() == 2 ? glm::vec3(Vector<2>(p, what + " position"), 0.0f)
                                                   : Vector<3>(p, what + " position");
    }
    o.rotation = NumberOr(entry, "rotation", 0.0f);
    if (entry.contains("scale")) o.scale = Vector<3>(entry.at("scale"), what + " scale");
    if (entry.contains("overrides")) {
        for (const auto& [key, value] : entry.at("overrides").items()) ParseOverride(key, value, what, o);
    }
    return o;
}

/// The rig template when one is registered, else a bare rig holding the race camera.
void AttachCameraRig(engine::Object& root, Level& level) {
    engine::Scene& scene = root.scene();
    engine::Object* rig =
        engine::Templates::Has("CameraRig") ? scene.Instantiate("CameraRig", &root) : nullptr;
    if (rig == nullptr) {
        rig = &scene.CreateObject("CameraRig", &root);
        engine::Object& camera = scene.CreateObject("Race Camera", rig);
        camera.AddComponent<engine::VirtualCamera>().priority = 10;
    }
    level.m_gameCamera = rig->GetComponentInChildren<engine::VirtualCamera>(true);
    level.m_cameraController = rig->GetComponentInChildren<CameraRig>(true);
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

LevelFile ParseLevel(const Json& root) {
    LevelFile level;
    const Json& name = Field(root, "name");
    if (!name.is_string() || name.get<std::string>().empty()) throw Problem{"\"name\" is not a name"};
    level.name = name.get<std::string>();
    if (root.contains("levelType"))
        level.levelType = Named<LevelType>(root.at("levelType"), kLevelTypes, "\"levelType\"");
    if (root.contains("enviroType"))
        level.enviroType = Named<EnviroType>(root.at("enviroType"), kEnviroTypeNames, "\"enviroType\"");
    const Json& spawner = Field(root, "spawner");
    const float subDiv = Number(Field(spawner, "nbSubDiv"), "\"nbSubDiv\"");
    if (subDiv < 20.0f) throw Problem{"\"nbSubDiv\" must be at least 20"};
    level.nbSubDiv = static_cast<int>(subDiv);
    level.xOffset = NumberOr(spawner, "xOffset", 0.0f);
    level.yOffset = NumberOr(spawner, "yOffset", 0.0f);
    level.xScale = Number(Field(spawner, "xScale"), "\"xScale\"");
    if (level.xScale <= 0.0f) throw Problem{"\"xScale\" must be positive"};
    level.yScale = Number(Field(spawner, "yScale"), "\"yScale\"");
    level.width = NumberOr(spawner, "width", 5.0f);
    level.nbTrees = static_cast<int>(NumberOr(spawner, "nbTrees", 0.0f));
    const Json& keys = Field(root, "curve");
    if (!keys.is_array() || keys.empty()) throw Problem{"\"curve\" has no keys"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (level.curve.AddKey(ParseKey(keys[i], i)) < 0)
            throw Problem{"curve key " + std::to_string(i) + " repeats a time"};
    }
    level.vehicleSpawner = Vector<2>(Field(root, "vehicleSpawner"), "\"vehicleSpawner\"");
    level.arrival = Vector<2>(Field(root, "arrival"), "\"arrival\"");
    if (root.contains("objects")) {
        const Json& objects = root.at("objects");
        if (!objects.is_array()) throw Problem{"\"objects\" is not a list"};
        for (std::size_t i = 0; i < objects.size(); ++i) level.objects.push_back(ParseObject(objects[i], i));
    }
    return level;
}
}  // namespace

std::optional<LevelFile> LevelFile::Parse(const std::string& text, const std::string& source,
                                          std::string& error) {
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = source + ": not valid JSON";
        return std::nullopt;
    }
    try {
        return ParseLevel(root);
    } catch (const Problem& problem) {
        error = source + ": " + problem.what;
    } catch (const Json::exception& e) {
        error = source + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<LevelFile> LevelFile::Load(const std::filesystem::path& path, std::string& error) {
    const std::optional<std::string> text = ReadText(path);
    if (!text) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    return Parse(*text, path.string(), error);
}

std::vector<std::string> LevelFile::RegisterFolder(const std::filesystem::path& folder) {
    std::vector<std::string> errors;
    std::string listing;
    const auto files = engine::Storage::FilesIn(folder, ".json", listing);
    if (!listing.empty()) errors.push_back(listing);
    for (const auto& file : files) {
        std::string error;
        if (auto level = Load(file, error)) {
            level->Register();
        } else {
            engine::Log::Error(error);
            errors.push_back(error);
        }
    }
    return errors;
}

std::map<std::string, LevelType, std::less<>> LevelFile::TypesIn(const std::filesystem::path& folder) {
    std::map<std::string, LevelType, std::less<>> types;
    std::string listing;
    for (const auto& file : engine::Storage::FilesIn(folder, ".json", listing)) {
        const std::optional<std::string> text = ReadText(file);
        if (!text) continue;
        const Json root = Json::parse(*text, nullptr, false);
        if (!root.is_object() || !root.contains("name") || !root.at("name").is_string()) continue;
        try {
            types[root.at("name").get<std::string>()] =
                root.contains("levelType") ? Named<LevelType>(root.at("levelType"), kLevelTypes, "\"levelType\"")
                                           : LevelType::Classic;
        } catch (const Problem&) {
            continue;
        }
    }
    return types;
}

void LevelFile::Register() const {
    engine::Templates::Register(name, [level = *this](engine::Object& root) { level.Build(root); });
}

void LevelFile::Build(engine::Object& root) const {
    engine::Scene& scene = root.scene();
    auto& level = root.AddComponent<Level>();
    level.m_levelType = levelType;
    level.m_enviroType = enviroType;

    engine::Object& enviro = scene.CreateObject("Enviro", &root);
    auto& spawner = enviro.AddComponent<EnviroSpawner>();
    spawner.m_curve = curve;
    spawner.m_nbSubDiv = nbSubDiv;
    spawner.m_xOffset = xOffset;
    spawner.m_yOffset = yOffset;
    spawner.m_xScale = xScale;
    spawner.m_yScale = yScale;
    spawner.m_width = width;
    spawner.m_nbTrees = nbTrees;
    spawner.m_enviroType = enviroType;
    spawner.m_enviroGO = scene.CreateObject("Ground", &enviro);
    spawner.m_boundsGO = scene.CreateObject("Bounds", &enviro);
    scene.CreateObject("Props", &enviro);
    level.m_enviroSpawner = spawner;

    engine::Object& start = scene.CreateObject("VehicleSpawner", &root);
    start.transform().SetPosition({vehicleSpawner, 0.0f});
    level.m_vehicleSpawner = start;

    engine::Object& finish = scene.CreateObject("Arrival", &root);
    finish.transform().SetPosition({arrival, 0.0f});
    // Rays for placing cars must not stop on the finish line's trigger.
    finish.SetLayer(engine::Physics::kIgnoreRaycastLayer);
    finish.AddComponent<engine::BoxCollider>(glm::vec2(2.0f, 60.0f)).SetTrigger(true);
    level.arrival = finish.AddComponent<EndLevelTrigger>();

    AttachCameraRig(root, level);
    level.m_fakeIdContainer = scene.CreateObject("FakeIdContainer", &root);
    engine::Object& light = scene.CreateObject("DirectionalLight", &root);
    light.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    light.AddComponent<engine::DirectionalLight>();
    level.directionalLight = light;

    for (const LevelObject& o : objects) {
        engine::Object* placed = scene.Instantiate(o.templateName, o.position,
                                                   engine::Transform::Euler({0.0f, 0.0f, o.rotation}), &root);
        if (placed == nullptr) continue;
        placed->transform().SetLocalScale(o.scale);
        if (auto* diamond = placed->GetComponent<Diamond>(); diamond && o.special)
            diamond->SetSpecial(*o.special);
        if (auto* polygon = placed->GetComponent<engine::PolygonCollider>(); polygon && o.colliderPoints) {
            polygon->SetPoints(*o.colliderPoints);
        }
        if (auto* bridge = placed->GetComponent<Bridge>(); bridge && o.bridgeLength) {
            // Authored as well as applied: a bridge still asleep in a level being built takes it when it
            // wakes.
            bridge->m_length = *o.bridgeLength;
            bridge->SetLength(*o.bridgeLength);
        }
        if (auto* checkpoint = placed->GetComponent<Checkpoint>())
            level.checkpointList.emplace_back(checkpoint);
    }
}

}  // namespace Tarvo
