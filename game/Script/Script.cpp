/*
 * Scans the parsed commands for one that needs a renderer and builds the position prefix for
 * messages about a command.
 */
#include "Script/Script.h"

#include <algorithm>

namespace Tarvo {

bool Script::TakesScreenshot() const {
    return std::any_of(commands.begin(), commands.end(),
                       [](const ScriptCommand& c) { return c.verb == ScriptVerb::Screenshot; });
}

std::string Script::Where(const ScriptCommand& command) const {
    return file + ":" + std::to_string(command.line) + ": ";
}

}  // namespace Tarvo
