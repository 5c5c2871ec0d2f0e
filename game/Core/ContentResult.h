// ContentResult: the outcome of loading or checking content: nothing, or the one message that stops start-up.
#pragma once

#include <string>

namespace Tarvo {

struct ContentResult {
    /// Empty when the content is sound; else "<file>: <entry>: <problem>".
    std::string error;

    bool ok() const { return error.empty(); }
};

}  // namespace Tarvo
