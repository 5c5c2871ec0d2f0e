// One number-formatting culture as ICU names it: its identifier and its English display name.
#pragma once

#include <string>

namespace engine {

struct Culture {
    /// ICU locale identifier with a region, e.g. "fr_BE", "en_001", "zh_Hans_CN".
    std::string id;
    /// "Language (Region)" in English, e.g. "French (Belgium)".
    std::string englishName;

    bool operator==(const Culture&) const = default;
};

}  // namespace engine
