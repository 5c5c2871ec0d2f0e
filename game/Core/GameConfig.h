// GameConfig: the configuration (application switches, game tuning, random level parameters) and its readiness.
#pragma once

#include "Core/ApplicationConfig.h"
#include "Core/GameSettings.h"
#include "Core/RandomGeneratorSettings.h"
#include "engine/core/Event.h"

namespace Tarvo {

/// Authored at start, changed at run time only by the remote-settings step. A caller that needs the remote
/// values checks `isInitialized` and otherwise joins `onInitialized`.
struct GameConfig {
    ApplicationConfig application;
    GameSettings game;
    RandomGeneratorSettings randomGenerator;
    /// False until the remote-settings step has run once.
    bool isInitialized = false;
    /// Raised once when `isInitialized` becomes true (the remote-settings step raises it, then lets it go).
    engine::Event<> onInitialized;
};

}  // namespace Tarvo
