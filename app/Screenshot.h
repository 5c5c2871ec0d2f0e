// Screenshot: the frames an offscreen picture runs before it is taken, each bounded and stoppable.
#pragma once

#include <cstdint>

namespace engine {
class FrameLoop;
}

namespace app {

/// Fixed 60 Hz frames, so a picture depends only on the scene and the time asked for. Every wait ends: at its
/// limit of game time, or between two frames once a stop signal has arrived (the run then quits as on closing).
class Screenshot {
public:
    /// s of game time a picture waits for the first flip: the longest race and then some.
    static constexpr double kFlipWaitLimit = 300.0;

    enum class Wait {
        Reached,
        TimedOut,
        Stopped,
        NoDriver,  // no autopilot drives here, and a picture's run takes no touches: no flip can come
    };

    /// Frames until the player's car has counted a flip, at most `limit` s of game time.
    static Wait UntilFirstFlip(engine::FrameLoop& loop, double limit = kFlipWaitLimit);
    /// `frames` frames (at least one); false when a stop signal ended them early.
    static bool RunFrames(engine::FrameLoop& loop, std::int64_t frames);
};

}  // namespace app
