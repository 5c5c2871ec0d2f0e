// SavePrinter: shows a player or support what a save file holds, without changing it.
#pragma once

#include <filesystem>
#include <string_view>

namespace Tarvo {

class SavePrinter {
public:
    /// Prints the record in `file` to stdout as indented JSON with the field names and returns 0; a file the game
    /// would reject gives one line on stderr, "<program>: <file>: <problem>", and returns 1.
    static int Print(const std::filesystem::path& file, std::string_view program);
};

}  // namespace Tarvo
