// The tarvo executable's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool help = false;
    bool headless = false;
    bool listScenes = false;
    std::string scene = "spinners";
    std::int64_t frames = 300;
    std::optional<std::uint64_t> seed;

    /// Parses argv; on a bad option returns nullopt and fills `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace app
