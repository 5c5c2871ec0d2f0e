// ContentReferences: the asset names known outside the catalogue, against which its references are checked.
#pragma once

#include <map>
#include <set>
#include <string>

#include "World/LevelType.h"

namespace Tarvo {

/// Each set that is empty is not checked: the catalogue can only verify what someone knows to exist.
struct ContentReferences {
    std::set<std::string, std::less<>> templates;  // buildable templates (vehicles, models, level furniture)
    std::set<std::string, std::less<>> materials;  // materials (bodies are materials)
    std::set<std::string, std::less<>> sounds;     // the audio library's sound names
    std::map<std::string, LevelType, std::less<>> levels;  // the level files by name, with their type
};

}  // namespace Tarvo
