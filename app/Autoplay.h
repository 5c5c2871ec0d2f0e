// Autoplay: races level after level headless through the game's own boot flow, the autopilot at the touch screen.
#pragma once

#include <optional>
#include <string>

#include "Recording.h"

#include <cstdint>
#include <functional>

namespace engine {
class Scene;
}

namespace app {

/// Builds the game with `build` (the boot scene), then, each time a player's car appears, puts an autopilot on it,
/// which presses the scene's touch input like a finger: the first press starts the race, as for a player. Prints
/// one line per race (level, game time in seconds, win or failure, flips, diamonds) and a summary with the
/// real-time factor (game seconds per wall second).
class Autoplay {
public:
    /// Races `races` levels (0: as many as the active level list has). A race that runs past `raceLimit` s of
    /// game time is reported as a timeout and the run stops. Returns 0 when every race was won, 1 otherwise.
    /// With `record`, the run is recorded from its first frame and written to `recordPath` at its end.
    static int Run(const std::function<void(engine::Scene&)>& build, int races, std::optional<Recording> record = {},
                   const std::string& recordPath = {}, double raceLimit = 300.0);
};

}  // namespace app
