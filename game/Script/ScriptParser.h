// ScriptParser: reads a UI script, one command a line, `#` starting a comment.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Script/Script.h"

namespace Tarvo {

struct ScriptParseResult {
    std::optional<Script> script;  // when every line is sound
    std::string error;             // "FILE:LINE: reason" for the first bad line, when not
};

/// Words are split at blanks; a double-quoted word may hold blanks, `\"` and `\\`. Every command is checked whole
/// here (argument count, numbers, choices, save fields and values, press before hold and release), so a run
/// never stops half-way over a typing mistake.
class ScriptParser {
public:
    /// `file` names the script in messages.
    static ScriptParseResult Parse(std::string_view text, const std::string& file);
    /// Reads and parses a file; a file that cannot be read gives "FILE: cannot be read".
    static ScriptParseResult Load(const std::filesystem::path& path);
};

}  // namespace Tarvo
