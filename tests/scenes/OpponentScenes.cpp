// Opponent sandbox scenes: the game booted as launched, in races against opponents (IO mode), the autopilot at the
// touch screen: "opponents-grid", a classic race against three opponents, whichever driver the remote values pick.
// A screenshot early on shows the start grid with the name tags.
#include <cstdio>

#include "Core/GameBoot.h"
#include "Core/GameConfig.h"
#include "SandboxScenes.h"
#include "Vehicle/AutopilotSeat.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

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
    engine::Object& seat = scene.CreateObject("AutopilotSeat");
    seat.SetPersistent(true);
    seat.AddComponent<Tarvo::AutopilotSeat>();
}

const SceneRegistrar grid{{"opponents-grid", "a race against three classic AI opponents with their name tags",
                           [](engine::Scene& scene) { BuildOpponentRace(scene); }}};

}  // namespace

}  // namespace sandbox
