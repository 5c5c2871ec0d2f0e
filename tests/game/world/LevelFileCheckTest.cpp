// Level files are checked as they load: every bad value is one message naming the file, the entry and the
// problem, where it used to crash Box2D, overflow a count, run out of memory or build a level that never starts.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "World/LevelFile.h"
#include "World/WorldTemplates.h"
#include "engine/core/Log.h"

namespace Tarvo {
namespace {

using Json = nlohmann::json;

constexpr const char* kSound = R"({"name": "Level_T", "spawner": {"nbSubDiv": 100, "xScale": 200, "yScale": 10},
    "curve": [[0, 0], [1, 3]], "vehicleSpawner": [3, 5], "arrival": [190, 10],
    "objects": [{"template": "Diamond", "position": [50, 8]}]})";

struct BadValue {
    const char* pointer;  // JSON pointer into the sound level; the value replaces what is there
    const char* value;    // JSON, or nothing to remove the member
    const char* message;  // what follows "Level_T.json: "
};

void PrintTo(const BadValue& b, std::ostream* os) { *os << b.pointer << " = " << (b.value ? b.value : "(removed)"); }

class LevelFileCheckTest : public ::testing::TestWithParam<BadValue> {
protected:
    static void SetUpTestSuite() {
        engine::Log::SetEcho(false);
        WorldTemplates::RegisterMissing();
    }
};

TEST_F(LevelFileCheckTest, TheSoundLevelLoads) {
    std::string error;
    EXPECT_TRUE(LevelFile::Parse(kSound, "Level_T.json", error)) << error;
}

TEST_P(LevelFileCheckTest, IsRefusedWithOneMessage) {
    const BadValue& bad = GetParam();
    Json level = Json::parse(kSound);
    const Json::json_pointer at(bad.pointer);
    if (bad.value == nullptr) {
        level[at.parent_pointer()].erase(at.back());
    } else {
        level[at] = Json::parse(bad.value);
    }
    std::string error;
    EXPECT_FALSE(LevelFile::Parse(level.dump(), "Level_T.json", error));
    EXPECT_EQ(error, std::string("Level_T.json: ") + bad.message);
}

INSTANTIATE_TEST_SUITE_P(
    Values, LevelFileCheckTest,
    ::testing::Values(
        // Each of these aborted the process in Box2D.
        BadValue{"/objects/0/position", "[1e39, 3]", "objects[0].position[0]: expected a finite number, found 1e+39"},
        BadValue{"/objects/0/rotation", "1e39", "objects[0].rotation: expected a number from -3600 to 3600, found 1e+39"},
        BadValue{"/objects/0/scale", "[1e20, 1, 1]", "objects[0].scale[0]: expected a number from 0.01 to 100, found 1e+20"},
        BadValue{"/objects/0/scale", "[1, 0, 1]", "objects[0].scale[1]: expected a number from 0.01 to 100, found 0"},
        BadValue{"/objects/0/position", "[50, 1e30]", "objects[0].position: lies more than 100.0 m away from the course"},
        BadValue{"/spawner/xScale", "3.4e38", "spawner.xScale: expected a number from 10 to 20000, found 3.4e+38"},
        // A segfault in the broadphase, an int overflow into a one-segment course, 16 GB of trees.
        BadValue{"/spawner/nbSubDiv", "10000000", "spawner.nbSubDiv: expected a number from 20 to 20000, found 10000000"},
        BadValue{"/spawner/nbSubDiv", "1e12", "spawner.nbSubDiv: expected a number from 20 to 20000, found 1000000000000.0"},
        BadValue{"/spawner/nbSubDiv", "1000000000000", "spawner.nbSubDiv: expected a number from 20 to 20000, found 1000000000000"},
        BadValue{"/spawner/nbSubDiv", "100.5", "spawner.nbSubDiv: expected an integer, found 100.5"},
        BadValue{"/spawner/nbTrees", "10000000", "spawner.nbTrees: expected a number from 0 to 1000, found 10000000"},
        BadValue{"/spawner/nbSubDiv", "20000", "spawner.nbSubDiv: 20000 samples over 200.000000 m lie closer than the physics can weld"},
        // Levels that never start, fall 52 km, leave the car stuck or give a bogus win.
        BadValue{"/spawner/yOffset", "200", "vehicleSpawner: y 5.0 m is not above the ground there (200.4 m) within 250.0 m"},
        BadValue{"/spawner/xOffset", "-400", "spawner.xOffset: expected a number from 0 to 100, found -400"},
        BadValue{"/spawner/yScale", "0", "spawner.yScale: expected a number from 1 to 5000, found 0"},
        BadValue{"/spawner/yScale", "-10", "spawner.yScale: expected a number from 1 to 5000, found -10"},
        BadValue{"/arrival", "[2, 0]", "arrival: x 2.0 m lies outside the course ahead of the start (3.0 m to 200.0 m)"},
        BadValue{"/vehicleSpawner", "[-30, 5]", "vehicleSpawner: x -30.0 m lies off the course (0.0 m to 200.0 m)"},
        BadValue{"/spawner/yScale", "5000", "curve: the ground reaches y 10050.0 m, beyond 10000.0 m either side of 0"},
        BadValue{"/curve/1", "[2, 1]", "curve[1][0]: expected a number from 0 to 1, found 2"},
        BadValue{"/curve/1", R"({"time": 1, "value": 1, "inTangent": 1e39})", "curve[1].inTangent: expected a number from -10000 to 10000, found 1e+39"},
        // Missing fields, wrong types, unknown names.
        BadValue{"/spawner/xScale", nullptr, "spawner.xScale: missing, and it has no default"},
        BadValue{"/arrival", nullptr, "arrival: missing, and it has no default"},
        BadValue{"/objects/0/position", R"(["NaN", 3])", "objects[0].position[0]: expected a number, found \"NaN\""},
        BadValue{"/enviroType", "5", "enviroType: expected a text, found 5"},
        BadValue{"/levelType", "\"Race\"", "levelType: unknown name \"Race\""},
        BadValue{"/objects/0/template", "\"Obstacle_Nope\"", "objects[0].template: \"Obstacle_Nope\" is no template the game knows"},
        BadValue{"/spawner/nbSubdiv", "100", "spawner.nbSubdiv: unknown field"}));

TEST(LevelFileText, TextThatIsNotJsonNamesItsLine) {
    std::string error;
    EXPECT_FALSE(LevelFile::Parse("{\n\"name\": \"Level_T\",\n}", "Level_T.json", error));
    EXPECT_EQ(error, "Level_T.json: line 3: not valid JSON at '}'");
}

}  // namespace
}  // namespace Tarvo
