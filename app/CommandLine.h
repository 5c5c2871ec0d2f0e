// The tarvo executable's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/EnviroType.h"

namespace app {

struct CommandLine {
    bool help = false;
    bool headless = false;
    bool listScenes = false;
    /// A sandbox scene to run instead of the game; empty runs the game.
    std::string scene;
    std::int64_t frames = 300;
    std::optional<std::uint64_t> seed;
    /// Window size in pixels.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Renders offscreen, saves this PNG after `at` seconds of game time and exits.
    std::string screenshot;
    double at = 1.0;
    /// With a screenshot: `at` counts from the player's car's first counted flip instead of from the start.
    bool afterFlip = false;
    bool autopilot = false;  // the autopilot drives the player's car, in a window or for a screenshot
    /// The data folder (saves, preferences, analytics) instead of the platform's.
    std::string dataDir;
    /// Remote configuration values given on the command line, as (key, value).
    std::vector<std::pair<std::string, std::string>> remote;
    /// The level the game places first instead of the next one of the list.
    std::string level;
    /// The environment every level is set in (for pictures); none: each level chooses its own (a classic level by
    /// the levels done).
    std::optional<Tarvo::EnviroType> enviro;
    /// The device reports no network (the no-internet popup stays up until a script's `network on`).
    bool noNetwork = false;
    /// Prints the save file of the data folder and exits.
    bool printSave = false;
    /// A UI script to play over the game (headless with --headless, else in a window).
    std::string script;
    /// Writes a recording of the run (headless --autoplay or a window) to replay it exactly.
    std::string record;
    /// Plays a recording back headless and checks the state it ends in.
    std::string replay;
    /// Races this many levels headless with the autopilot and prints each result; 0 races the whole level list.
    std::optional<int> autoplay;

    /// Parses argv; on a bad option returns nullopt and fills `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace app
