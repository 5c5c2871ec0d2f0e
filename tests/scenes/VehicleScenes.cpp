// Vehicle sandbox scenes. "drive": the game itself, booted as a player launches it, with the autopilot at the touch
// screen, so a screenshot at any time shows a real race (the car mid-course, its flips, trails and dust).
#include <cstdio>

#include "Core/GameBoot.h"
#include "SandboxScenes.h"
#include "Vehicle/AutopilotSeat.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

namespace sandbox {

namespace {

void BuildDrive(engine::Scene& scene) {
    // The game's scenes read the content for the whole run.
    static Tarvo::GameBoot::Content content;
    static const bool loaded = [] {
        const Tarvo::ContentResult result = Tarvo::GameBoot::LoadContent(content);
        if (!result.ok()) std::fprintf(stderr, "drive: %s\n", result.error.c_str());
        return result.ok();
    }();
    if (!loaded) return;
    Tarvo::GameBoot::RegisterScenes(content);
    engine::SceneLoader::Of(scene).Load("Boot");
    engine::Object& seat = scene.CreateObject("AutopilotSeat");
    seat.SetPersistent(true);
    seat.AddComponent<Tarvo::AutopilotSeat>();
}

const SceneRegistrar drive{{"drive", "the game booted as launched, the autopilot racing level after level",
                            [](engine::Scene& scene) { BuildDrive(scene); }}};

}  // namespace

}  // namespace sandbox
