// Opponent sandbox scenes: the game booted as launched, in races against opponents (IO mode), the autopilot at the
// touch screen: "opponents-grid", a classic race against three opponents, whichever driver the remote values pick
// (a screenshot early on shows the start grid with the name tags); "opponents-tournament", a tournament race
// against three tournament opponents on the course of a classic level.
#include <cstdio>

#include "Core/GameBoot.h"
#include "Core/GameConfig.h"
#include "Core/MainSceneManager.h"
#include "World/LevelFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"
#include "SandboxScenes.h"
#include "Vehicle/AutopilotSeat.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Templates.h"

namespace sandbox {

namespace {

void BuildOpponentRace(engine::Scene& scene) {
    static Tarvo::GameBoot::Content content;
    static const bool loaded = [] {
        const Tarvo::ContentResult result = Tarvo::GameBoot::LoadContent(content);
        if (!result.ok()) std::fprintf(stderr, "opponents: %s\n", result.error.c_str());
        return result.ok();
    }();
    if (!loaded) return;
    content.config->game.opponentsCount = 3;
    Tarvo::GameBoot::RegisterScenes(content);
    engine::SceneLoader::Of(scene).Load("Boot");
    Tarvo::AutopilotSeat::Install(scene, true);
}

/// The tournament race's level: a classic level's course, registered under its own name as a tournament.
constexpr const char* kTournamentCourse = "Level_S05";
constexpr const char* kTournamentLevel = "Tournament_S05";

/// Built when the game places it, once the boot has registered what level files name.
void BuildTournamentLevel(engine::Object& root) {
    std::string error;
    auto level = Tarvo::LevelFile::Load(engine::Content::Folder() / "levels" / (std::string(kTournamentCourse) + ".json"), error);
    if (!level) {
        engine::Log::Debug("opponents-tournament: no course: ", error);
        return;
    }
    level->levelType = Tarvo::LevelType::Tournament;
    level->Build(root);
}

void BuildTournamentRace(engine::Scene& scene) {
    engine::Templates::Register(kTournamentLevel, &BuildTournamentLevel);
    // A level of neither list plays as a tournament race; --level still picks another.
    if (Tarvo::MainSceneManager::firstLevel.empty()) Tarvo::MainSceneManager::firstLevel = kTournamentLevel;
    BuildOpponentRace(scene);
}

const SceneRegistrar grid{{"opponents-grid", "a race against three classic AI opponents with their name tags",
                           [](engine::Scene& scene) { BuildOpponentRace(scene); }}};
const SceneRegistrar tournament{{"opponents-tournament",
                                 "a tournament race against three tournament opponents on a classic level's course",
                                 [](engine::Scene& scene) { BuildTournamentRace(scene); }}};

}  // namespace

}  // namespace sandbox
