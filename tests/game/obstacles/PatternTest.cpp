// The shipped pattern files: each loads, is named by the catalogue, and places on a random course.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Core/ContentLoader.h"
#include "World/EnviroSpawner.h"
#include "World/Level.h"
#include "World/ObstacleLibrary.h"
#include "World/Obstacles/Bridge.h"
#include "World/Obstacles/ObstacleContent.h"
#include "World/Obstacles/ObstacleFile.h"
#include "World/Obstacles/ObstacleTemplates.h"
#include "WorldFixture.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Content.h"

namespace Tarvo {
namespace {

// Holds the pattern files on disk against the library, the catalogue and a generated course, and
// feeds the parser small texts of its own. The file names found in the obstacles folder drive the
// shipped-pattern tests, so a new file is covered without being listed here. The library is shared
// by the whole process: the fixture clears it before and after each test, and a test that looks
// patterns up registers the content first. The parser tests need only the templates, since they
// read the returned pattern directly.
std::vector<std::string> PatternNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Content::Folder() / "obstacles")) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    // A directory is walked in no fixed order; sorting makes each run go through the patterns in
    // the same one.
    std::sort(names.begin(), names.end());
    return names;
}

class PatternTest : public Fixtures::WorldFixture {
protected:
    PatternTest() {
        ObstacleLibrary::Clear();
        // A course of 24 points with limited steps between them, for the test that generates one.
        config.randomGenerator = {.pointCount = 24, .maxDiffBetweenPoints = 1.2f};
    }
    ~PatternTest() override { ObstacleLibrary::Clear(); }
};

TEST_F(PatternTest, EveryFileLoadsAndTheCatalogueNamesEachOne) {
    engine::LogCapture log;
    EXPECT_TRUE(RegisterObstacleContent().empty());
    const auto names = PatternNames();
    // Keeps the loop below from passing on an empty or wrong folder, where it would check nothing.
    EXPECT_GE(names.size(), 12u);
    GameAssets catalogue;
    ContentLoader::LoadCatalogue(ContentLoader::kCatalogueName, catalogue);
    const std::set<std::string> listed(catalogue.obstacles.begin(), catalogue.obstacles.end());
    // Goes from the files to the catalogue: each file must be listed under its own name.
    for (const auto& name : names) {
        const ObstacleSO* pattern = ObstacleLibrary::Find(name);
        ASSERT_NE(pattern, nullptr) << name << ": the file's name is the pattern's";
        EXPECT_FALSE(pattern->objectsDatas.empty()) << name;
        EXPECT_FLOAT_EQ(pattern->curve.firstTime(), 0.0f) << name;
        EXPECT_TRUE(listed.contains(name)) << name << " is not in the catalogue";
    }
}

// A car that drops into any dip of a pattern, from a short jump or a slow run-up, must be able to drive out
// of it: a climb steeper than a car climbs from a standstill is either a low step or lies under a bridge that
// never lets the car down. (A pit walled on both sides trapped the autopilot after a short ramp jump.)
TEST_F(PatternTest, EveryDipHasAWayOutACarCanClimb) {
    constexpr float kSteepest = 25.0f;  // degrees a car climbs from a standstill
    constexpr float kLowStep = 0.7f;    // m: a step a tyre takes however steep
    ASSERT_TRUE(RegisterObstacleContent().empty());
    for (const auto& name : PatternNames()) {
        const ObstacleSO* pattern = ObstacleLibrary::Find(name);
        ASSERT_NE(pattern, nullptr) << name;
        std::vector<std::pair<float, float>> spans;
        for (const PrefabData& data : pattern->objectsDatas) {
            // Breaking and drop bridges are left out because they can let the car down into the
            // dip, so they excuse no climb. A bridge that counts covers its length from its x on:
            // at x 4 with length 6 it spans 4 to 10.
            if (data.bridgeLength > 0.0f && data.prefab != ObstacleTemplates::kBreakingBridge &&
                data.prefab != ObstacleTemplates::kDropBridge) {
                spans.emplace_back(data.position.x, data.position.x + data.bridgeLength);
            }
        }
        const auto& keys = pattern->curve.keys();
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const float run = keys[i].time - keys[i - 1].time, rise = keys[i].value - keys[i - 1].value;
            // One bridge has to cover the whole segment; two that each cover a part of it do not
            // add up.
            const bool bridged = std::any_of(spans.begin(), spans.end(), [&](const auto& span) {
                return span.first <= keys[i - 1].time && keys[i].time <= span.second;
            });
            // Descents have a negative rise and leave here too, so only climbs towards larger x
            // are measured.
            if (rise <= kLowStep || bridged) continue;
            // A rise of 1 over a run of 2 is about 26.6 degrees and fails; over 2.2 it is about
            // 24.4 and passes. With atan2 a vertical wall gives 90 degrees and needs no division
            // by a zero run.
            EXPECT_LE(glm::degrees(std::atan2(rise, run)), kSteepest)
                << name << ": the climb from x " << keys[i - 1].time << " to " << keys[i].time;
        }
    }
}

TEST_F(PatternTest, BadFilesAreRefusedWithTheirReason) {
    // Parsing checks prefab names against the registered templates, so the rows about other fields
    // need Obstacle_Ramp and Obstacle_PlankBridge to be known.
    ObstacleTemplates::RegisterAll();
    struct Case {
        const char* text;
        const char* reason;
    };
    // The two huge numbers fail for different reasons: 1e39 is above the largest float, about
    // 3.4e38, and so is not finite as one, while 1e30 fits a float and is refused by the range of
    // -100 to 100.
    const std::vector<Case> cases{
        {"{", "not valid JSON"},
        {R"({"curve": [[0,0],[4,0]]})", "name: missing"},
        {R"({"name": "A", "curve": [[0,0]]})", "curve: expected a list of 2 to 1000 keys"},
        {R"({"name": "A", "curve": [[1,0],[4,0]]})", "starts at x 0"},
        {R"({"name": "A", "curve": [[0,0],[4,0],[3,1]]})", "curve[2]: does not move on"},
        {R"({"name": "A", "curve": [[0,0],[4,0]], "objects": [{"prefab": "Nope"}]})",
         "objects[0].prefab: \"Nope\" is no template"},
        {R"({"name": "A", "curve": [[0,0],[4,0]], "objects": [{"prefab": "Obstacle_Ramp", "bodyType": "Soft"}]})",
         "objects[0].bodyType: unknown name \"Soft\""},
        // Numbers that reached Box2D from a random course.
        {R"({"name": "A", "curve": [[0,0],[1e39,0]]})", "curve[1][0]: expected a finite number"},
        {R"({"name": "A", "curve": [[0,0],[4,0]], "objects": [{"prefab": "Obstacle_Ramp", "scale": [1, 0, 1]}]})",
         "objects[0].scale[1]: expected a number from 0.01 to 100, found 0"},
        {R"({"name": "A", "curve": [[0,0],[4,0]], "objects": [{"prefab": "Obstacle_Ramp",
            "colliderPoints": [[0,0],[1e30,0],[1,1]]}]})",
         "objects[0].colliderPoints[1][0]: expected a number from -100 to 100"},
        {R"({"name": "A", "curve": [[0,0],[4,0]], "objects": [{"prefab": "Obstacle_PlankBridge", "bridgeLength": -3}]})",
         "objects[0].bridgeLength: expected a number from 0.1 to 200, found -3"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ObstacleFile::Parse(c.text, "bad.json", error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A search from the end limited to position 0 can match only at the start, so the message
        // must begin with the file's name.
        EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
    }
}

TEST_F(PatternTest, APlacementKeepsItsValues) {
    ObstacleTemplates::RegisterAll();
    std::string error;
    const auto pattern = ObstacleFile::Parse(
        R"({"name": "P", "curve": [[0,0],[6,-1],[9,0]], "objects": [{"prefab": "Obstacle_Ramp", "position": [2, 0.5],
            "scale": [1, 2, 1], "rotation": 90, "colliderPoints": [[0,0],[3,0],[3,1]], "bodyType": "Kinematic",
            "bridgeLength": 4.5}]})",
        "p.json", error);
    ASSERT_TRUE(pattern) << error;
    const PrefabData& d = pattern->objectsDatas.front();
    EXPECT_EQ(d.position, glm::vec2(2.0f, 0.5f));
    EXPECT_EQ(d.scale, glm::vec3(1.0f, 2.0f, 1.0f));
    // The file gives degrees and the pattern holds a quaternion; glm::angle returns radians, hence
    // the conversion and the tolerance.
    EXPECT_NEAR(glm::degrees(glm::angle(d.rotation)), 90.0f, 1e-3f);
    EXPECT_EQ(d.colliderPoints.size(), 3u);
    EXPECT_EQ(d.isRigidbodyType, engine::BodyType::Kinematic);
    EXPECT_FLOAT_EQ(d.bridgeLength, 4.5f);
    // x 3 is halfway between the keys (0, 0) and (6, -1), so a straight line gives -0.5.
    EXPECT_FLOAT_EQ(pattern->curve.Evaluate(3.0f), -0.5f) << "straight segments";
}

TEST_F(PatternTest, EveryPatternPlacesOnARandomCourseAndSettles) {
    RegisterObstacleContent();
    for (const auto& name : PatternNames()) {
        engine::LogCapture log;
        // With a single pattern on offer, the first one used must be this one, and a logged
        // complaint can be put down to it.
        assets.obstacles = {name};
        Level& level = *scene->Instantiate("TestRandomLevel")->GetComponent<Level>();
        // Has to come before GenerateRandom, so that the spawner draws from the fixture's
        // generator.
        level.m_enviroSpawner->UseRandom(random);
        level.GenerateRandom(false);
        const auto& used = level.m_enviroSpawner->usedPatterns();
        ASSERT_FALSE(used.empty()) << name;
        EXPECT_EQ(used.front()->name, name);
        for (const auto& line : log.lines()) {
            EXPECT_EQ(line.text.find("Unknown"), std::string::npos) << name << ": " << line.text;
            // Without its first letter the word matches both "Invalid" and "invalid".
            EXPECT_EQ(line.text.find("nvalid"), std::string::npos) << name << ": " << line.text;
        }
        for (const Bridge* bridge : level.object().GetComponentsInChildren<Bridge>()) {
            // Each bridge is compared with each placement that has a length, so a pattern passes
            // only if all its bridges share one length.
            for (const PrefabData& d : ObstacleLibrary::Find(name)->objectsDatas) {
                if (d.bridgeLength > 0.0f) {
                    EXPECT_FLOAT_EQ(bridge->length(), d.bridgeLength) << name;
                }
            }
        }
        Frames(120);
        for (const auto* body : level.object().GetComponentsInChildren<engine::RigidBody>()) {
            const glm::vec2 p = body->position();
            // A NaN or infinite position after 120 frames means the simulation broke down; where
            // the body came to rest does not matter.
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << name << " " << body->object().name();
        }
        level.object().Destroy();
        // The frame after Destroy lets the level go before the next pattern's level is placed in
        // the same scene.
        Frames(1);
    }
}

}  // namespace
}  // namespace Tarvo
