// Recording: everything a run needs to be played again to the bit: seed, level, environment, remote values, the
// network, the save it started from, the frozen clock, each frame's delta and every pointer event with the frame it
// came after.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "Core/EnviroType.h"
#include "engine/input/TouchInput.h"

namespace app {

struct CommandLine;

struct Recording {
    struct Pointer {
        /// Frames run before it arrived: it is applied at the start of frame afterFrames + 1.
        std::int64_t afterFrames = 0;
        engine::PointerKind kind = engine::PointerKind::Down;
        /// Window pixels.
        glm::vec2 position{0.0f};
    };
    /// `count` frames in a row, each given `seconds`.
    struct FrameRun {
        std::int64_t count = 0;
        double seconds = 0.0;
    };

    std::uint64_t seed = 0;
    std::string level;
    /// --enviro of the recorded run; none: the levels chose.
    std::optional<Tarvo::EnviroType> enviro;
    std::vector<std::pair<std::string, std::string>> remote;
    /// Whether the device reported a network (off with --no-network).
    bool network = true;
    /// UTC ticks the clock is frozen at for the whole run.
    std::int64_t clockTicks = 0;
    /// The save file and the preferences as the run found them; empty when there were none.
    std::string save;
    std::string prefs;
    std::vector<FrameRun> frames;
    std::vector<Pointer> pointers;
    /// The state hash at the end of the recorded run.
    std::uint64_t hash = 0;

    /// A recording that starts now, from the command line's choices and the data folder's files: seeds the
    /// shared random source (with --seed, or one picked from the clock) and freezes the clock.
    static Recording Begin(const CommandLine& cl);
    std::int64_t frameCount() const;

    /// Written crash-safely; false with `error` set when it cannot be written.
    bool Save(const std::filesystem::path& path, std::string& error) const;
    /// nullopt with `error` naming the file and the problem.
    static std::optional<Recording> Load(const std::filesystem::path& path, std::string& error);
};

}  // namespace app
