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
#include "ScriptTestLabel.h"
#include "TempDataFolder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/platform/Device.h"

namespace Tarvo {
namespace {

// Plays scripts end to end: the text is parsed, a scene is built according to the folder part of
// the flow's name, and a ScriptRunner runs the commands over that scene and returns a result with
// a message. Script files found on disk become one test each, while the dump and failure tests
// parse inline text and pass a flow name just to pick the sandbox scene. Each test makes its own
// ScriptFlowFixture, which holds the data folder, scene and network setting for one play.
const std::filesystem::path kScripts = TARVO_SCRIPTS_DIR;

/// Paths relative to tests/scripts without the extension: "race-win", "ui-flows/back-from-root".
std::vector<std::string> Flows() {
    std::vector<std::string> names;
    // Runs while GoogleTest registers its parameters, outside any test, and throws when the folder
    // is missing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kScripts)) {
        if (entry.path().extension() != ".tarvo") continue;
        // generic_string writes forward slashes on every platform, which the test-name replacement
        // below relies on.
        names.push_back(entry.path().lexically_relative(kScripts).replace_extension().generic_string());
    }
    // Directory iteration has no set order, so sorting keeps the order of the tests the same
    // between machines.
    std::sort(names.begin(), names.end());
    return names;
}

/// Builds the scene a flow plays over; false (and a test failure) when it cannot.
bool BuildSceneFor(const std::string& flow, engine::Scene& scene) {
    // "race-win" has no parent and boots the game, while "ui-flows/dump" gives "ui-flows", the
    // name looked up among the sandbox scenes.
    const std::filesystem::path folder = std::filesystem::path(flow).parent_path();
    if (!folder.empty()) {
        const sandbox::SceneInfo* info = sandbox::FindScene(folder.generic_string());
        EXPECT_NE(info, nullptr) << "no sandbox scene named after the folder " << folder;
        // EXPECT_NE records the failure but carries on, so this return is what keeps the null
        // pointer from being used.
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
    // The setting is static and would outlive the fixture, so it is cleared here for the tests
    // that follow. A copied fixture would clear it early, hence the deleted copies.
    ~ScriptFlowFixture() { engine::Device::SetNetworkReachable(std::nullopt); }
    ScriptFlowFixture(const ScriptFlowFixture&) = delete;
    ScriptFlowFixture& operator=(const ScriptFlowFixture&) = delete;

    /// Plays `script` over the scene of `flow`.
    ScriptResult Play(const std::string& flow, const Script& script, ScriptHost host = {}) {
        if (!BuildSceneFor(flow, m_scene)) return {false, "no scene"};
        ScriptRunner runner(m_scene, std::move(host));
        return runner.Run(script);
    }

private:
    // Declared before the scene, so it is made first and destroyed last, and the scene lives
    // wholly within its lifetime.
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
                             // GoogleTest takes only letters, digits and underscores in test names
                             // and wants them unique: "ui-flows/back-from-root" becomes
                             // "ui_flows_back_from_root". Two flows that differ just by a dash
                             // against a slash or underscore would clash.
                             std::string name = flow.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return c == '-' || c == '/'; },
                                             '_');
                             return name;
                         });

TEST(ScriptFlowDump, StartsWithTheViewsThenListsTheOpenPopupsWidgets) {
    const ScriptParseResult parsed =
        ScriptParser::Parse("wait-for panel MainPanel\ntap OpenSettings\ndump\n", "dump.tarvo");
    ASSERT_TRUE(parsed.script) << parsed.error;
    ScriptFlowFixture fixture;
    std::string printed;
    ScriptHost host;
    // Text is appended, so the checks hold however many pieces the dump is printed in.
    host.print = [&printed](const std::string& text) { printed += text; };
    ASSERT_TRUE(fixture.Play("ui-flows/dump", *parsed.script, host).ok);
    // Searching backwards from position 0 can match nowhere but at the start, so this tests that
    // the output begins with the views.
    EXPECT_EQ(printed.rfind("panel MainPanel, popup SettingsPopup\n", 0), 0u) << printed;
    EXPECT_NE(printed.find("\n  SettingsPopup [0 0 1920 1080]\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" \"SETTINGS\"\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("GaragePanel"), std::string::npos) << "views not open are not on screen";
}

struct ViewFailure {
    const char* script;
    const char* message;
};

void PrintTo(const ViewFailure& failure, std::ostream* os) { *os << Fixtures::ScriptTestLabel(failure.script); }

class ScriptFlowFailure : public ::testing::TestWithParam<ViewFailure> {};

TEST_P(ScriptFlowFailure, OverTheViewsSaysWhatWasExpectedAndSeen) {
    const ScriptParseResult parsed =
        ScriptParser::Parse(std::string("wait-for panel MainPanel\n") + GetParam().script, "views.tarvo");
    ASSERT_TRUE(parsed.script) << parsed.error;
    ScriptFlowFixture fixture;
    EXPECT_EQ(fixture.Play("ui-flows/views", *parsed.script).message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    UiFlows, ScriptFlowFailure,
    ::testing::Values(
        ViewFailure{"tap Busy\ntap OpenSettings", "views.tarvo:3: blocked by FlowBench/ClickCatcher/Catch"},
        ViewFailure{"tap OpenSettings\ntap BackButton", "views.tarvo:3: blocked by Main/PopupsCanvas/SettingsPopup/Dim"},
        ViewFailure{"expect-panel GaragePanel", "views.tarvo:2: expected panel GaragePanel, saw panel MainPanel"},
        ViewFailure{"tap OpenRating\nexpect-popup none", "views.tarvo:3: expected no popup, saw popup RatingPopup"},
        ViewFailure{"wait-for popup SettingsPopup 0.5",
                    "views.tarvo:2: waited 0.5 s for popup SettingsPopup, saw no popup"},
        ViewFailure{"expect-overlay MoneyTopCanvas hidden",
                    "views.tarvo:2: expected overlay MoneyTopCanvas hidden, saw it shown"},
        ViewFailure{"expect-overlay CoinCanvas hidden", "views.tarvo:2: the view manager has no overlay CoinCanvas"}));

}  // namespace
}  // namespace Tarvo
