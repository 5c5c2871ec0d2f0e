// ZTAttribution: the attribution tracker: milestone events named by six-character tokens, written to the log.
#pragma once

#include <string_view>

namespace Tarvo {

class ZTAttribution {
public:
    /// Logs "Attribution event: <token>". The tokens come from the configuration (services.attributionTokens).
    static void TrackEvent(std::string_view token);
};

}  // namespace Tarvo
