/*
 * Turns a level's JSON text into a checked LevelFile, and that value into scene objects. The
 * reading functions report into one shared ContentContext; Parse goes on to the rules between
 * values only when no read has failed, so those rules can rely on the ranges. RegisterListed does
 * this for the levels the catalogue names and registers each as a template holding its own copy of
 * the data. Build runs when such a template is instantiated and checks none of the numbers again,
 * so a new field needs its limits on the reading side.
 */
#include "World/LevelFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "Core/ContentFields.h"
#include "World/PlacementRanges.h"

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
#include "engine/platform/Content.h"
#include "engine/platform/Storage.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/VirtualCamera.h"

namespace Tarvo {

namespace {

// Listed in the order of LevelType's values, Classic 0 and Tournament 1; keep the two in step.
constexpr std::array<const char*, 2> kLevelTypes{"Classic", "Tournament"};
constexpr std::array<const char*, 4> kWeightedModes{"None", "In", "Out", "Both"};

// What a level may hold so that it builds in milliseconds and megabytes and every body in it is sound.
constexpr Range kSubDivisions{20.0, 20000.0};
constexpr Range kCourseLength{10.0, 20000.0};  // m
constexpr Range kCourseHeight{1.0, 5000.0};    // m of curve value 1; the bounds boxes are this tall
// m: the start zone's corners stand at absolute x (57.5 m less the zone's size), left of a course from 0 m on.
constexpr Range kCourseStartX{0.0, 100.0};
constexpr Range kCourseStartY{-1000.0, 1000.0};
constexpr Range kRoadWidth{0.0, 50.0};
constexpr Range kDecorations{0.0, 1000.0};
// Curve time is the fraction of the course: 0 at xOffset, 1 at xOffset + xScale.
constexpr Range kKeyTime{0.0, 1.0};
// A value in this range can still be too high once multiplied by yScale: 1000 times 5000 is
// 5,000,000 m. CheckPlacement therefore tests the resulting ground against kMaxGroundHeight.
constexpr Range kKeyValue{-1000.0, 1000.0};
constexpr Range kTangent{-10000.0, 10000.0};
constexpr Range kWeight{0.0, 1.0};
using PlacementRanges::kBridgeLength;
using PlacementRanges::kDegrees;
using PlacementRanges::kLocalPoint;
using PlacementRanges::kScale;
constexpr std::size_t kMaxKeys = 10000;
constexpr std::size_t kMaxObjects = 1000;  // at every limit at once a level builds in about 0.15 s and 50 MB
constexpr float kMinSampleSpacing = 0.05f;  // m: Box2D welds chain points closer than 0.005 m
constexpr float kMaxGroundHeight = 10000.0f;  // m either side of 0
// It also bounds z, either side of 0.
constexpr float kPlacementMargin = 100.0f;    // m around the course that placed objects may use
constexpr float kSpawnHeight = 250.0f;        // m above the ground: the start ray reaches 300 m down

}  // namespace

// Outside the unnamed namespace, so that the shared readers' templates find them by the argument's type.
static void Read(const Json& v, LevelType& out, ContentContext& c, const std::string& where) {
    ReadName(v, out, kLevelTypes, c, where);
}

namespace {

// Accepts both forms of a key, the array and the object. Each form sets its own weights, so the
// same time and value can give a different curve depending on how the key is written.
engine::Keyframe ReadKey(const Json& key, ContentContext& c, const std::string& where) {
    engine::Keyframe k;
    if (key.is_array()) {
        glm::vec2 tv{0.0f};
        Read(key, tv, c, where);
        // The ranges are checked on the JSON elements after the read. An empty array has no
        // element 0, so the array itself is passed instead, and the size test below guards element
        // 1 in the same way.
        ContentJson::CheckRange(key.empty() ? key : key[0], kKeyTime, c, where + "[0]");
        if (key.size() > 1) ContentJson::CheckRange(key[1], kKeyValue, c, where + "[1]");
        // A key given as [time, value] is a straight segment key.
        return {.time = tv.x, .value = tv.y, .inTangent = 0.0f, .outTangent = 0.0f, .inWeight = 0.0f,
                .outWeight = 0.0f, .weightedMode = engine::WeightedMode::Both};
    }
    // Default for an object key that gives no weights. A third is the handle length at which a
    // weighted cubic segment equals the plain Hermite one.
    k.inWeight = k.outWeight = 1.0f / 3.0f;
    Fields fields(key, c, where);
    fields.Need("time", k.time, kKeyTime).Need("value", k.value, kKeyValue)("inTangent", k.inTangent, kTangent)(
        "outTangent", k.outTangent, kTangent)("inWeight", k.inWeight, kWeight)("outWeight", k.outWeight, kWeight);
    if (const Json* mode = fields.Take("weightedMode"))
        ReadName(*mode, k.weightedMode, kWeightedModes, c, ContentJson::Join(where, "weightedMode"));
    fields.Done();
    return k;
}

// An override the file leaves out keeps its optional empty, so Build can tell "not given" from a
// given value such as special: false.
void ReadOverrides(const Json& v, LevelObject& o, ContentContext& c, const std::string& where) {
    Fields fields(v, c, where);
    if (const Json* special = fields.Take("special")) {
        // Read writes into an existing value, so the optional is filled first; the false is only a
        // placeholder until then.
        o.special.emplace(false);
        Read(*special, *o.special, c, ContentJson::Join(where, "special"));
    }
    if (const Json* points = fields.Take("colliderPoints")) {
        const std::string at = ContentJson::Join(where, "colliderPoints");
        o.colliderPoints.emplace();
        Read(*points, *o.colliderPoints, c, at);
        ContentJson::CheckRange(*points, kLocalPoint, c, at);
        // The polygon collider needs a real polygon: fewer points would leave the template's stand-in in place.
        if (points->is_array() && points->size() < 3) c.Fail(at, "needs at least three points");
    }
    if (const Json* length = fields.Take("bridgeLength")) {
        o.bridgeLength.emplace(0.0f);
        Read(*length, *o.bridgeLength, c, ContentJson::Join(where, "bridgeLength"));
        ContentJson::CheckRange(*length, kBridgeLength, c, ContentJson::Join(where, "bridgeLength"));
    }
    fields.Done();
}

void ReadObject(const Json& entry, LevelObject& o, ContentContext& c, const std::string& where) {
    Fields fields(entry, c, where);
    fields.Need("template", o.templateName);
    // Templates placed by a level must be registered before the level is parsed, otherwise it is
    // refused here. The test is skipped after an earlier failure, when the name may not have been
    // read.
    if (!c.failed() && !engine::Templates::Has(o.templateName))
        c.Fail(ContentJson::Join(where, "template"), "\"" + o.templateName + "\" is no template the game knows");
    if (const Json* p = fields.Take("position")) {
        const std::string at = ContentJson::Join(where, "position");
        // Two numbers mean a point in the race plane and get z 0; any other shape goes to the
        // three-component read. No range applies here, because the limits depend on the course and
        // are tested in CheckPlacement.
        if (p->is_array() && p->size() == 2) {
            glm::vec2 xy{0.0f};
            Read(*p, xy, c, at);
            o.position = glm::vec3(xy, 0.0f);
        } else {
            Read(*p, o.position, c, at);
        }
    }
    fields("rotation", o.rotation, kDegrees)("scale", o.scale, kScale);
    if (const Json* overrides = fields.Take("overrides")) ReadOverrides(*overrides, o, c, ContentJson::Join(where, "overrides"));
    fields.Done();
}

void ReadSpawner(const Json& v, LevelFile& level, ContentContext& c) {
    Fields(v, c, "spawner")
        .Need("nbSubDiv", level.nbSubDiv, kSubDivisions)("xOffset", level.xOffset, kCourseStartX)(
            "yOffset", level.yOffset, kCourseStartY)
        .Need("xScale", level.xScale, kCourseLength)
        .Need("yScale", level.yScale, kCourseHeight)("width", level.width, kRoadWidth)(
            "nbTrees", level.nbTrees, kDecorations)
        .Done();
    // After a failed read nbSubDiv may be anything, zero included, so the division below has to
    // wait for checked values.
    if (c.failed()) return;
    // Both values can be in range and the samples still lie too close: 1000 m in 20000 steps gives
    // 0.05 m and passes, 500 m in 20000 steps gives 0.025 m and is refused.
    if (level.xScale / static_cast<float>(level.nbSubDiv) < kMinSampleSpacing)
        c.Fail("spawner.nbSubDiv", std::to_string(level.nbSubDiv) + " samples over " + std::to_string(level.xScale) +
                                       " m lie closer than the physics can weld");
}

// Adds the keys one by one and stops at the first bad one. An empty list is refused too, since the
// ground height comes from this curve alone.
void ReadCurve(const Json& keys, LevelFile& level, ContentContext& c) {
    if (!keys.is_array() || keys.empty() || keys.size() > kMaxKeys)
        return c.Fail("curve", "expected a list of 1 to " + std::to_string(kMaxKeys) + " keys");
    for (std::size_t i = 0; i < keys.size() && !c.failed(); ++i) {
        const std::string where = ContentJson::Indexed("curve", i);
        const engine::Keyframe key = ReadKey(keys[i], c, where);
        // AddKey answers with a negative number when the curve already has a key at that time, so
        // two keys at time 0.5 refuse the level.
        if (!c.failed() && level.curve.AddKey(key) < 0) c.Fail(where, "repeats the time of another key");
    }
}

// Reads the fields into `level` in place. After a failure `level` may be half filled, and Parse
// then discards it.
void ReadLevel(const Json& root, LevelFile& level, ContentContext& c) {
    Fields fields(root, c, "");
    if (const Json* name = fields.Require("name")) {
        Read(*name, level.name, c, "name");
        if (!c.failed() && level.name.empty()) c.Fail("name", "is empty");
    }
    fields("levelType", level.levelType)("enviroType", level.enviroType);
    if (const Json* spawner = fields.Require("spawner")) ReadSpawner(*spawner, level, c);
    if (const Json* curve = fields.Require("curve"); curve && !c.failed()) ReadCurve(*curve, level, c);
    fields.Need("vehicleSpawner", level.vehicleSpawner).Need("arrival", level.arrival);
    if (const Json* objects = fields.Take("objects")) {
        // The size is tested before the list is allocated, so an oversized file costs no
        // LevelObject storage.
        if (!objects->is_array() || objects->size() > kMaxObjects) {
            c.Fail("objects", "expected a list of at most " + std::to_string(kMaxObjects) + " objects");
        } else {
            // All entries exist with their defaults first, and ReadObject then fills each in
            // place; fields missing in the file keep rotation 0 and scale 1.
            level.objects.assign(objects->size(), LevelObject{});
            for (std::size_t i = 0; i < objects->size() && !c.failed(); ++i)
                ReadObject((*objects)[i], level.objects[i], c, ContentJson::Indexed("objects", i));
        }
    }
    // The result is dropped on purpose: the call only claims the key before Done runs.
    fields.Take("authoring");  // marks for the level's authors and their tools; the game ignores them
    fields.Done();
}

// Formats a length for messages with one decimal. A float near 1e38 needs more than 32 characters;
// snprintf then cuts the text short and still terminates it.
std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(value));
    return text;
}

/// Rules between the values: the ground stays within reach of float precision, the start ray finds the ground,
/// the finish lies ahead of the start, and placed objects stand on or near the course.
void CheckPlacement(const LevelFile& level, ContentContext& c) {
    const int n = level.nbSubDiv;
    // Both start at 0, so the band for placed objects includes y 0 even when the ground does not.
    // Ground between 40 and 60 m gives low 0 and high 60, and objects may stand from y -100 to
    // 160.
    float low = 0.0f, high = 0.0f;
    // Visits nbSubDiv + 1 points, both ends of the course included. The ranges keep n at 20 or
    // more, so the division is sound.
    for (int j = 0; j <= n; ++j) {
        const float y = level.GroundHeight(static_cast<float>(j) / static_cast<float>(n));
        // Written as a negated "within" test so that a NaN height fails as well; the plain
        // "greater than" form would let it through. The tests below follow the same pattern.
        if (!(std::abs(y) <= kMaxGroundHeight))
            return c.Fail("curve", "the ground reaches y " + Metres(y) + ", beyond " + Metres(kMaxGroundHeight) +
                                       " either side of 0");
        low = std::min(low, y);
        high = std::max(high, y);
    }
    const float start = level.xOffset, end = level.xOffset + level.xScale;
    const glm::vec2 spawn = level.vehicleSpawner;
    // Turns a world x into curve time: with xOffset 10 and xScale 200, x 60 gives 0.25.
    const auto groundAt = [&](float x) { return level.GroundHeight((x - start) / level.xScale); };
    // This comes before the height test, which needs an x that lies on the course to ask for the
    // ground there.
    if (!(spawn.x >= start && spawn.x <= end))
        return c.Fail("vehicleSpawner", "x " + Metres(spawn.x) + " lies off the course (" + Metres(start) + " to " +
                                            Metres(end) + ")");
    // The lower bound is strict and the upper one inclusive: over ground at 12 m, y must be above
    // 12 and at most 262.
    if (!(spawn.y > groundAt(spawn.x) && spawn.y <= groundAt(spawn.x) + kSpawnHeight))
        return c.Fail("vehicleSpawner", "y " + Metres(spawn.y) + " is not above the ground there (" +
                                            Metres(groundAt(spawn.x)) + ") within " + Metres(kSpawnHeight));
    // Compared with the spawn point and not the start of the course, so a finish level with or
    // behind the car is refused.
    if (!(level.arrival.x > spawn.x && level.arrival.x <= end))
        return c.Fail("arrival", "x " + Metres(level.arrival.x) + " lies outside the course ahead of the start (" +
                                     Metres(spawn.x) + " to " + Metres(end) + ")");
    for (std::size_t i = 0; i < level.objects.size(); ++i) {
        const glm::vec3 p = level.objects[i].position;
        const bool inside = p.x >= start - kPlacementMargin && p.x <= end + kPlacementMargin &&
                            p.y >= low - kPlacementMargin && p.y <= high + kPlacementMargin &&
                            std::abs(p.z) <= kPlacementMargin;
        if (!inside)
            return c.Fail(ContentJson::Indexed("objects", i) + ".position",
                          "lies more than " + Metres(kPlacementMargin) + " away from the course");
    }
}

/// The race camera rig template when one is registered, else a bare rig holding the race camera.
void AttachCameraRig(engine::Object& root, Level& level) {
    engine::Scene& scene = root.scene();
    // A null rig, whether the template is unregistered or Instantiate gives nothing, leads to the
    // bare rig below. That one gets a VirtualCamera but no CameraRig component.
    engine::Object* rig =
        engine::Templates::Has("CameraRig") ? scene.Instantiate("CameraRig", &root) : nullptr;
    if (rig == nullptr) {
        rig = &scene.CreateObject("CameraRig", &root);
        engine::Object& camera = scene.CreateObject("Race Camera", rig);
        camera.AddComponent<engine::VirtualCamera>().priority = 10;
    }
    // The same search serves both kinds of rig, so a registered template may nest its camera and
    // controller as it likes.
    level.m_gameCamera = rig->GetComponentInChildren<engine::VirtualCamera>(true);
    level.m_cameraController = rig->GetComponentInChildren<CameraRig>(true);
}

}  // namespace

// A curve value of 0.5 with yScale 20 and yOffset 3 gives 13 m.
float LevelFile::GroundHeight(float t) const { return curve.Evaluate(t) * yScale + yOffset; }

std::optional<LevelFile> LevelFile::Parse(const std::string& text, const std::string& source,
                                          std::string& error) {
    ContentContext c(source);
    LevelFile level;
    if (const std::optional<Json> root = ContentJson::Parse(text, c)) ReadLevel(*root, level, c);
    // Divides by nbSubDiv and xScale, so it must not run on values that failed their ranges.
    if (!c.failed()) CheckPlacement(level, c);
    if (!c.failed()) return level;
    // Written on failure only; after a success the caller's string keeps its old content.
    error = c.Result().error;
    return std::nullopt;
}

std::optional<LevelFile> LevelFile::Load(const std::filesystem::path& path, std::string& error) {
    return LoadAs(path, path.string(), error);
}

std::optional<LevelFile> LevelFile::LoadAs(const std::filesystem::path& path, const std::string& source,
                                           std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = source + ": file: cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), source, error);
}

// Stops at the first problem. Levels handled before it stay registered and keep their entries in
// `types`.
ContentResult LevelFile::RegisterListed(const GameAssets& assets, std::map<std::string, LevelType, std::less<>>& types) {
    // Each level once, named as the catalogue entry that first lists it.
    std::vector<std::pair<std::string, std::string>> listed{{"randomLevel", assets.randomLevel}};
    for (const auto& [key, names] : {std::pair{"shortLevels", &assets.shortLevels}, {"LongLevels", &assets.LongLevels}}) {
        for (std::size_t i = 0; i < names->size(); ++i) listed.emplace_back(ContentJson::Indexed(key, i), (*names)[i]);
    }
    for (std::size_t i = 0; i < assets.listNationInfos.size(); ++i)
        listed.emplace_back(ContentJson::Indexed("listNationInfos", i) + ".level", assets.listNationInfos[i].level);
    std::set<std::string, std::less<>> done;
    for (const auto& [entry, name] : listed) {
        // Empty names are passed over, and a repeated name is handled once, so messages point to
        // the entry that listed it first.
        if (name.empty() || !done.insert(name).second) continue;
        const std::string file = "content/levels/" + name + ".json";
        // `path` is where the bytes are read; `file` is the fixed text that stands for it in
        // messages.
        const std::filesystem::path path = engine::Content::Folder() / "levels" / (name + ".json");
        using Status = engine::Storage::ReadResult::Status;
        const engine::Storage::ReadResult read = engine::Storage::Read(path);
        // A missing file is reported against the catalogue entry that asks for it, while an
        // unreadable one is reported against the file itself.
        if (read.status == Status::Missing)
            return {"content/catalogue.json: " + entry + ": level \"" + name + "\" has no file " + file};
        if (read.status != Status::Read) return {file + ": file: cannot be read"};
        std::string error;
        const std::optional<LevelFile> level = Parse(read.bytes, file, error);
        if (!level) return {error};
        // Register uses the name inside the file as the template's key, while the catalogue knows
        // the file's name. If the two differed, the level would be registered under a name the
        // catalogue does not list.
        if (level->name != name) return {file + ": name: \"" + level->name + "\" differs from the file's name"};
        types[name] = level->levelType;
        level->Register();
    }
    return {};
}

void LevelFile::Register() const {
    // Captures a copy, because the LevelFile in RegisterListed is gone by the time the template is
    // instantiated.
    engine::Templates::Register(name, [level = *this](engine::Object& root) { level.Build(root); });
}

// Creates the fixed parts first and hands Level its references to them, then places the listed
// objects. Everything is created under `root`.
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
    // The environment is stored twice, in Level and in the spawner; both start from the file's
    // value.
    spawner.m_enviroType = enviroType;
    spawner.m_enviroGO = scene.CreateObject("Ground", &enviro);
    spawner.m_boundsGO = scene.CreateObject("Bounds", &enviro);
    // Unlike Ground and Bounds, this object is not handed to the spawner here.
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
        // A template that yields nothing is skipped, and the rest of the level is still built.
        if (placed == nullptr) continue;
        placed->transform().SetLocalScale(o.scale);
        // An override takes effect only if the placed object has the matching component; on any
        // other template it is ignored without a message. The same holds for the outline and the
        // bridge length below.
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
        // Checkpoints enter the list in the order of the file's objects, not sorted by x.
        if (auto* checkpoint = placed->GetComponent<Checkpoint>())
            level.checkpointList.emplace_back(checkpoint);
    }
}

}  // namespace Tarvo
