// Level files place obstacle pieces with the values patterns give them: a ramp's outline, a bridge's length.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "World/LevelFile.h"
#include "World/Obstacles/Bridge.h"
#include "World/Obstacles/ObstacleTemplates.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"

namespace Tarvo {
namespace {

/// A level file around one placed object (`object` is its JSON).
std::string LevelWith(const std::string& object) {
    // The object's text goes unchanged into the open "objects" list, and the closing "]}" ends the
    // list and the file. It must therefore be one complete JSON object, while bad values inside it
    // still reach the parser.
    return R"({"name": "L", "spawner": {"nbSubDiv": 40, "xScale": 60, "yScale": 5}, "curve": [[0, 0], [1, 0]],
               "vehicleSpawner": [3, 3], "arrival": [55, 0], "objects": [)" +
           object + "]}";
}

// Takes an object's JSON through the whole path from level text to a running scene. Physics
// settings are reset so that an earlier test's changes do not carry over, and the templates are
// registered before any level names one.
class LevelFileObstacleTest : public ::testing::Test {
protected:
    LevelFileObstacleTest() {
        engine::Log::SetEcho(false);
        engine::Physics::ResetSettings();
        ObstacleTemplates::RegisterAll();
    }
    ~LevelFileObstacleTest() override {
        // The scene goes first, while the echo is still off, so anything logged during its
        // teardown stays quiet too.
        scene.reset();
        engine::Log::SetEcho(true);
    }

    /// Parses and builds the level; the placed object is the level root's child named after its template.
    engine::Object* Build(const std::string& object, std::string_view templateName) {
        std::string error;
        const auto file = LevelFile::Parse(LevelWith(object), "L.json", error);
        EXPECT_TRUE(file.has_value()) << error;
        // EXPECT records the failure without leaving the method, so the empty result has to be
        // caught here; the caller's ASSERT_NE then ends the test.
        if (!file) return nullptr;
        // The pieces are built under a root that is still dormant and are woken together once
        // Build has finished.
        engine::Object& root = scene->CreateDormantRoot("L");
        file->Build(root);
        scene->WakeDormantRoot(root);
        runner.RunFrames(1);
        // Only direct children of the root are compared, and the first match wins.
        for (engine::Object* child : root.children()) {
            if (child->name() == templateName) return child;
        }
        return nullptr;
    }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    // Must stay below the scene: members are made in the order they are declared, and this one
    // dereferences the pointer.
    engine::HeadlessRunner runner{*scene};
};

TEST_F(LevelFileObstacleTest, ARampTakesTheOutlineItsOverrideGives) {
    engine::Object* ramp = Build(R"({"template": "Obstacle_Ramp", "position": [20, 0, 0],
        "overrides": {"colliderPoints": [[0, 0], [5, 0], [5, 1.6], [4.6, 1.6]]}})",
                                 ObstacleTemplates::kRamp);
    ASSERT_NE(ramp, nullptr);
    const auto* polygon = ramp->GetComponent<engine::PolygonCollider>();
    ASSERT_NE(polygon, nullptr);
    // The comparison covers count, order and values, so points that were sorted, closed or dropped
    // on the way would fail it.
    const std::vector<glm::vec2> expected{{0.0f, 0.0f}, {5.0f, 0.0f}, {5.0f, 1.6f}, {4.6f, 1.6f}};
    EXPECT_EQ(polygon->points(), expected);
}

TEST_F(LevelFileObstacleTest, ABridgeTakesTheLengthItsOverrideGives) {
    engine::Object* bridge = Build(R"({"template": "Obstacle_PlankBridge", "position": [20, 0, 0],
        "overrides": {"bridgeLength": 7.5}})",
                                   ObstacleTemplates::kPlankBridge);
    ASSERT_NE(bridge, nullptr);
    ASSERT_NE(bridge->GetComponent<Bridge>(), nullptr);
    // Asks the built component rather than the parsed file, so the value has to survive both
    // parsing and building.
    EXPECT_FLOAT_EQ(bridge->GetComponent<Bridge>()->length(), 7.5f);
}

TEST_F(LevelFileObstacleTest, BadObstacleOverridesAreRefusedWithTheirReason) {
    struct Case {
        const char* overrides;
        const char* reason;
    };
    // The indexes count from 0: "[5]" is the third point, hence colliderPoints[2], and 1e30 is the
    // x of the second, hence colliderPoints[1][0]. The bridgeLength rows name a ramp as well and
    // still expect that field's own message.
    for (const Case c :
         {Case{R"({"colliderPoints": [[0, 0], [5, 0]]})", "needs at least three points"},
          Case{R"({"colliderPoints": [[0, 0], [5, 0], [5]]})", "colliderPoints[2]: expected a list of 2 numbers"},
          Case{R"({"colliderPoints": [[0, 0], [1e30, 0], [5, 1]]})", "colliderPoints[1][0]: expected a number from -100 to 100"},
          Case{R"({"bridgeLength": 0})", "bridgeLength: expected a number from 0.1 to 200, found 0"},
          Case{R"({"bridgeLength": "long"})", "bridgeLength: expected a number, found \"long\""},
          Case{R"({"length": 3})", "overrides.length: unknown field"}}) {
        std::string error;
        const auto file = LevelFile::Parse(
            LevelWith(std::string(R"({"template": "Obstacle_Ramp", "overrides": )") + c.overrides + "}"),
            "L.json", error);
        EXPECT_FALSE(file.has_value()) << c.overrides;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.overrides << " gave: " << error;
    }
}

}  // namespace
}  // namespace Tarvo
