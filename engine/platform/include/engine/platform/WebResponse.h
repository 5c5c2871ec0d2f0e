// The outcome of one web request, as handed to its callback.
#pragma once

#include <string>

namespace engine {

struct WebResponse {
    /// True when the server answered with a 2xx status.
    bool ok = false;
    /// HTTP status; 0 when no answer came (refused, unreachable, timed out).
    long status = 0;
    std::string body;
    /// Empty when ok; else libcurl's description of the failure or "HTTP <status>".
    std::string error;
};

}  // namespace engine
