// Browser: web pages opened in the system's browser (a store page, a link), outside the game.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Process-wide. Only a run with a desktop opens anything: without SDL's video, or on its offscreen or dummy
/// driver (headless runs, tests), a request is kept and reported as opened, and nothing starts.
class Browser {
public:
    /// Opens `url` (SDL_OpenURL); false, with the log line "Could not open the page <url>: <reason>", when the
    /// system cannot.
    static bool OpenUrl(std::string_view url);
    /// The last page asked for (opened or not), empty before any; for tests.
    static const std::string& lastRequested();
    static void ClearHistory();
};

}  // namespace engine
