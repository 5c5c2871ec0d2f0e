// ContentReferences: the asset names known outside the catalogue, against which its references are checked.
#pragma once

#include <set>
#include <string>

namespace Tarvo {

/// Each set that is empty is not checked: the catalogue can only verify what someone knows to exist.
struct ContentReferences {
    std::set<std::string, std::less<>> templates;  // buildable templates (vehicles, models, level furniture)
    std::set<std::string, std::less<>> materials;  // materials (bodies are materials)
    std::set<std::string, std::less<>> sounds;     // the audio library's sound names
};

}  // namespace Tarvo
