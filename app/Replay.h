// Replay: plays a Recording back headless, frame for frame, and checks that the run ends in the state it did.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Recording.h"

namespace engine {
class Scene;
}

namespace app {

struct CommandLine;

class Replay {
public:
    /// Points the game at what the recording started from: a fresh data folder holding its save and
    /// preferences, its seed, level and remote values, and its frozen clock. False with `error` when the
    /// data folder cannot be made.
    static bool Prepare(const Recording& recording, CommandLine& cl, std::string& error);
    /// Builds the game with `build`, plays every frame and pointer event of the recording and prints the state
    /// hash; 0 when it matches the recorded one, 1 when it does not.
    static int Run(const std::function<void(engine::Scene&)>& build, const Recording& recording);
    /// A hash of every rigid body of the scene (position, rotation, velocities, to the bit), of the game's state
    /// and of the game time.
    static std::uint64_t StateHash(const engine::Scene& scene);
};

}  // namespace app
