// Script: a parsed UI script, the commands of one file in order.
#pragma once

#include <string>
#include <vector>

#include "Script/ScriptCommand.h"

namespace Tarvo {

struct Script {
    /// The file name messages start with.
    std::string file;
    std::vector<ScriptCommand> commands;

    /// Some command saves a picture, so the run needs a renderer.
    bool TakesScreenshot() const;
    /// "FILE:LINE: " for a command of this script.
    std::string Where(const ScriptCommand& command) const;
};

}  // namespace Tarvo
