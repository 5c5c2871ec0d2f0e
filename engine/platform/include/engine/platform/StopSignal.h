// StopSignal: SIGINT and SIGTERM as a request the run loops poll, so a run asked to stop ends as on quit.
#pragma once

namespace engine {

/// The handlers only record the signal: the loops see it between frames and end the way closing the window does
/// (the game saves), instead of the process dying mid-frame or, with SDL's own handlers and no event pump, not at
/// all. Install before SDL starts: SDL leaves a handler that is already set alone.
class StopSignal {
public:
    static void Install();
    /// The signal that asked to stop (SIGINT or SIGTERM), or 0.
    static int received();
    /// Forgets a received signal (tests).
    static void Reset();
};

}  // namespace engine
