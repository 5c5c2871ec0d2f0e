// ScriptMode: `tarvo --script FILE`: a UI script played over the game, headless or in a window.
#pragma once

#include <functional>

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
    /// message) when one failed.
    static int Run(const CommandLine& cl, const std::function<void(engine::Scene&)>& build);
};

}  // namespace app
