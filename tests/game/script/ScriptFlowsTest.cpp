// Every flow of tests/scripts played through the same runner as `tarvo --script`, each in a fresh data folder:
// the files at the top over the shipped game booted as a player starts it, those of a folder over the sandbox
// scene of that name (tests/scripts/ui-flows/: the game with a bench of buttons over its views).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/GameBoot.h"
#include "SandboxScenes.h"
#include "Script/ScriptParser.h"
#include "Script/ScriptRunner.h"
#include "TempDataFolder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/platform/Device.h"

namespace Tarvo {
namespace {

const std::filesystem::path kScripts = TARVO_SCRIPTS_DIR;

/// Paths relative to tests/scripts without the extension: "race-win", "ui-flows/back-from-root".
std::vector<std::string> Flows() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kScripts)) {
        if (entry.path().extension() != ".tarvo") continue;
        names.push_back(entry.path().lexically_relative(kScripts).replace_extension().generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// Builds the scene a flow plays over; false (and a test failure) when it cannot.
bool BuildSceneFor(const std::string& flow, engine::Scene& scene) {
    const std::filesystem::path folder = std::filesystem::path(flow).parent_path();
    if (!folder.empty()) {
        const sandbox::SceneInfo* info = sandbox::FindScene(folder.generic_string());
        EXPECT_NE(info, nullptr) << "no sandbox scene named after the folder " << folder;
        if (info == nullptr) return false;
        info->build(scene);
        return true;
    }
    GameBoot::Content content;
    const ContentResult loaded = GameBoot::LoadContent(content);
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    content.services.geolocationUrl = "http://127.0.0.1:1/json";  // no network in tests
    GameBoot::RegisterScenes(content);
    return engine::SceneLoader::Of(scene).Load("Boot");
}

/// A fresh data folder and a network that answers, so ads load whatever the machine's network.
class ScriptFlowFixture {
public:
    ScriptFlowFixture() { engine::Device::SetNetworkReachable(true); }
    ~ScriptFlowFixture() { engine::Device::SetNetworkReachable(std::nullopt); }
    ScriptFlowFixture(const ScriptFlowFixture&) = delete;
    ScriptFlowFixture& operator=(const ScriptFlowFixture&) = delete;

    /// Plays `script` over the scene of `flow`.
    ScriptResult Play(const std::string& flow, const Script& script) {
        if (!BuildSceneFor(flow, m_scene)) return {false, "no scene"};
        ScriptRunner runner(m_scene);
        return runner.Run(script);
    }

private:
    Fixtures::TempDataFolder m_folder;
    engine::Scene m_scene;
};

class ScriptFlow : public ::testing::TestWithParam<std::string> {};

TEST_P(ScriptFlow, Holds) {
    const ScriptParseResult parsed = ScriptParser::Load(kScripts / (GetParam() + ".tarvo"));
    ASSERT_TRUE(parsed.script) << parsed.error;
    ScriptFlowFixture fixture;
    const ScriptResult result = fixture.Play(GetParam(), *parsed.script);
    EXPECT_TRUE(result.ok) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptFlow, ::testing::ValuesIn(Flows()),
                         [](const ::testing::TestParamInfo<std::string>& flow) {
                             std::string name = flow.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return c == '-' || c == '/'; },
                                             '_');
                             return name;
                         });

TEST(ScriptFlowFailure, ATapUnderTheBenchsClickCatcherIsBlockedByIt) {
    const ScriptParseResult parsed = ScriptParser::Parse(
        "wait-for panel MainPanel\ntap Busy\ntap OpenSettings\n", "busy.tarvo");
    ASSERT_TRUE(parsed.script) << parsed.error;
    ScriptFlowFixture fixture;
    const ScriptResult result = fixture.Play("ui-flows/busy", *parsed.script);
    EXPECT_EQ(result.message, "busy.tarvo:3: blocked by FlowBench/ClickCatcher/Catch");
}

}  // namespace
}  // namespace Tarvo
