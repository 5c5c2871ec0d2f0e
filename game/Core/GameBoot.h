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

    /// Registers every template the game knows, then reads and checks content/config.json, content/catalogue.json
    /// and every level file the catalogue names (registering each level), and fills the sprite library with every
    /// sprite they name. An error stops start-up: it names the file, the entry and the problem.
    static ContentResult LoadContent(Content& content);
    /// Registers "Boot" (build index 0) and "Main" (build index 1, the scene's managers); LoadContent has
    /// registered the templates and levels they use.
    static void RegisterScenes(const Content& content);
};

}  // namespace Tarvo
