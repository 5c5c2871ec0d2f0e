// Every flow of tests/scripts played over the shipped game, booted as a player starts it, each in a fresh data
// folder: the same runner as `tarvo --script`.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/GameBoot.h"
#include "Script/ScriptParser.h"
#include "Script/ScriptRunner.h"
#include "TempDataFolder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

namespace Tarvo {
namespace {

std::vector<std::string> Flows() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TARVO_SCRIPTS_DIR)) {
        if (entry.path().extension() == ".tarvo") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ScriptFlow : public ::testing::TestWithParam<std::string> {};

TEST_P(ScriptFlow, Holds) {
    const ScriptParseResult parsed =
        ScriptParser::Load(std::filesystem::path(TARVO_SCRIPTS_DIR) / (GetParam() + ".tarvo"));
    ASSERT_TRUE(parsed.script) << parsed.error;

    Fixtures::TempDataFolder folder;
    GameBoot::Content content;
    const ContentResult loaded = GameBoot::LoadContent(content);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    content.services.geolocationUrl = "http://127.0.0.1:1/json";  // no network in tests
    GameBoot::RegisterScenes(content);
    engine::Scene scene;
    ASSERT_TRUE(engine::SceneLoader::Of(scene).Load("Boot"));

    ScriptRunner runner(scene);
    const ScriptResult result = runner.Run(*parsed.script);
    EXPECT_TRUE(result.ok) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptFlow, ::testing::ValuesIn(Flows()),
                         [](const ::testing::TestParamInfo<std::string>& flow) {
                             std::string name = flow.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace Tarvo
