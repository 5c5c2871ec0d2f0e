// GameBoot: the game's authored content and its two scenes, "Boot" (application object, loading screen) and "Main".
#pragma once

#include <memory>

#include "Core/ContentResult.h"
#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Services/ServiceSettings.h"

namespace Tarvo {

class GameBoot {
public:
    struct Content {
        std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
        std::shared_ptr<GameAssets> assets = std::make_shared<GameAssets>();
        ServiceSettings services;
    };

    /// Reads and checks content/config.json and content/catalogue.json, and fills the sprite library with every
    /// sprite they name. An error stops start-up: it names the file, the entry and the problem.
    static ContentResult LoadContent(Content& content);
    /// Registers "Boot" (build index 0) and "Main" (build index 1). The main scene is built in steps, so the
    /// loading screen's bar follows real work: templates, level files, then the scene's managers.
    static void RegisterScenes(const Content& content);
};

}  // namespace Tarvo
