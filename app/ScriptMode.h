// ScriptMode: `tarvo --script FILE`: a UI script played over the game, headless or in a window.
#pragma once

#include <functional>
#include <optional>

#include "Recording.h"

namespace engine {
class Scene;
}

namespace app {

struct CommandLine;

class ScriptMode {
public:
    /// Parses the script first (a bad line: its message and 2), then builds the game with `build` and plays the
    /// script at a fixed 60 Hz: headless with --headless (offscreen rendering only when the script takes a
    /// screenshot), else in a window at the command line's size. 0 when every command held, 1 (and the
    /// message) when one failed. With `record`, the run is recorded to the command line's --record file, which
    /// only a script acting on the game through the touch input and waits can give (2 and a message for others).
    static int Run(const CommandLine& cl, const std::function<void(engine::Scene&)>& build,
                   std::optional<Recording> record);
};

}  // namespace app
