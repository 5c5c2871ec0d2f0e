/*
 * Reads obstacle patterns from JSON and puts the valid ones into the ObstacleLibrary.
 * RegisterFolder passes each file's text to Parse, which runs ReadPattern and, through it,
 * ReadCurve and ReadPlacement. They share one ContentContext that records failure, and the later
 * steps check it before going on. A pattern is accepted whole or not at all, and the templates
 * must be registered first because placements are checked against them.
 */
#include "World/Obstacles/ObstacleFile.h"

#include <array>
#include <fstream>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "Core/ContentFields.h"
#include "World/ObstacleLibrary.h"
#include "World/PlacementRanges.h"
#include "engine/core/Templates.h"
#include "engine/platform/Storage.h"

namespace Tarvo::ObstacleFile {

namespace {

constexpr std::array<const char*, 3> kBodyTypes{"Dynamic", "Kinematic", "Static"};
// m: a pattern is spliced into a course of at most 20 km, and its keys are world offsets from its start.
constexpr Range kPatternX{0.0, 1000.0};
// Heights may be negative, as a pattern's ground can dip below its start, while x only runs
// forwards from 0.
constexpr Range kPatternY{-500.0, 500.0};
constexpr std::size_t kMaxKeys = 1000;
constexpr std::size_t kMaxObjects = 1000;

// Fills the curve key by key and stops at the first bad one. At least two keys are required, so
// that the last one, which sets the pattern's length, differs from the start.
void ReadCurve(const Json& keys, engine::Curve& curve, ContentContext& c) {
    if (!keys.is_array() || keys.size() < 2 || keys.size() > kMaxKeys)
        return c.Fail("curve", "expected a list of 2 to " + std::to_string(kMaxKeys) + " keys");
    // Lies below the smallest allowed x, so the first key at 0 passes the test for moving on.
    float previous = -1.0f;
    for (std::size_t i = 0; i < keys.size() && !c.failed(); ++i) {
        const std::string where = ContentJson::Indexed("curve", i);
        glm::vec2 k{0.0f};
        Read(keys[i], k, c, where);
        // The range checks index into the raw JSON, so they run only when the key really is a
        // pair.
        if (keys[i].is_array() && keys[i].size() == 2) {
            ContentJson::CheckRange(keys[i][0], kPatternX, c, where + "[0]");
            ContentJson::CheckRange(keys[i][1], kPatternY, c, where + "[1]");
        }
        if (c.failed()) return;
        if (i == 0 && k.x != 0.0f) return c.Fail(where, "the curve starts at x 0");
        // Keys must strictly increase in x: 0, 2, 2 fails at the third key. Equal positions would
        // give the ground two heights at one place.
        if (k.x <= previous) return c.Fail(where, "does not move on in x");
        previous = k.x;
        curve.AddKey({.time = k.x, .value = k.y, .inTangent = 0.0f, .outTangent = 0.0f, .inWeight = 0.0f,
                      .outWeight = 0.0f, .weightedMode = engine::WeightedMode::Both});
    }
}

// Reads one object of the pattern. Only the prefab is mandatory; `where` is the entry's path, such
// as the one built for index 0 of "objects", and prefixes the field names in messages.
void ReadPlacement(const Json& entry, PrefabData& data, ContentContext& c, const std::string& where) {
    Fields fields(entry, c, where);
    fields.Need("prefab", data.prefab);
    // Checked at load time, so a misspelt prefab is reported with its file instead of surfacing
    // when the pattern is placed.
    if (!c.failed() && !engine::Templates::Has(data.prefab))
        c.Fail(ContentJson::Join(where, "prefab"), "\"" + data.prefab + "\" is no template the game knows");
    float degrees = 0.0f;
    fields("position", data.position, PlacementRanges::kLocalPoint)("scale", data.scale, PlacementRanges::kScale)(
        "rotation", degrees, PlacementRanges::kDegrees)("colliderPoints", data.colliderPoints,
                                                         PlacementRanges::kLocalPoint);
    // Files give a single angle in degrees, turned about z, the axis across the road. A missing
    // rotation stays 0 and yields the identity.
    data.rotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
    if (const Json* type = fields.Take("bodyType"))
        ReadName(*type, data.isRigidbodyType, kBodyTypes, c, ContentJson::Join(where, "bodyType"));
    // Taken by hand because the value and its range are handled in separate steps; when the field
    // is absent, bridgeLength keeps PrefabData's default.
    if (const Json* length = fields.Take("bridgeLength")) {
        Read(*length, data.bridgeLength, c, ContentJson::Join(where, "bridgeLength"));
        ContentJson::CheckRange(*length, PlacementRanges::kBridgeLength, c, ContentJson::Join(where, "bridgeLength"));
    }
    fields.Done();
}

// Name and curve are required, while objects may be missing, which leaves a pattern of bare
// ground. Once something has failed, the curve and the objects are no longer read.
void ReadPattern(const Json& root, ObstacleSO& pattern, ContentContext& c) {
    Fields fields(root, c, "");
    if (const Json* name = fields.Require("name")) {
        Read(*name, pattern.name, c, "name");
        // Patterns are found by name in the library, so an empty one is refused. The test waits
        // for a successful read, so it does not add a second complaint to a failed one.
        if (!c.failed() && pattern.name.empty()) c.Fail("name", "is empty");
    }
    if (const Json* curve = fields.Require("curve"); curve && !c.failed()) ReadCurve(*curve, pattern.curve, c);
    if (const Json* objects = fields.Take("objects"); objects && !c.failed()) {
        if (!objects->is_array() || objects->size() > kMaxObjects)
            return c.Fail("objects", "expected a list of at most " + std::to_string(kMaxObjects) + " objects");
        // Sized up front so that each entry is read straight into its own slot, keeping the file's
        // order as the placement order.
        pattern.objectsDatas.assign(objects->size(), PrefabData{});
        for (std::size_t i = 0; i < objects->size() && !c.failed(); ++i)
            ReadPlacement((*objects)[i], pattern.objectsDatas[i], c, ContentJson::Indexed("objects", i));
    }
    fields.Done();
}

}  // namespace

// Writes `error` only on failure, and then drops whatever was already read into the pattern.
// `source` labels the text in messages.
std::optional<ObstacleSO> Parse(const std::string& text, const std::string& source, std::string& error) {
    ContentContext c(source);
    ObstacleSO pattern;
    if (const std::optional<Json> root = ContentJson::Parse(text, c)) ReadPattern(*root, pattern, c);
    if (!c.failed()) return pattern;
    error = c.Result().error;
    return std::nullopt;
}

// A bad file adds its message and the loop goes on, so the other patterns still load. A listing
// problem is reported the same way, and the files that were returned are still read.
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
        if (auto pattern = Parse(text.str(), "content/obstacles/" + file.filename().string(), error)) {
            // The key is the name inside the file, not the file name: when two files share a name,
            // the one listed later replaces the earlier.
            ObstacleLibrary::Register(std::move(*pattern));
        } else {
            errors.push_back(error);
        }
    }
    return errors;
}

}  // namespace Tarvo::ObstacleFile
