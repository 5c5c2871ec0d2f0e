/*
 * Steps a frame loop in fixed 1/60 s frames, either until the player's car has counted a flip or
 * for a given number of frames, checking for a stop request before each one.
 */
#include "Screenshot.h"

#include <algorithm>

#include "StopRequest.h"
#include "Vehicle/AutopilotSeat.h"
#include "Vehicle/CarController.h"
#include "Vehicle/FlipModule.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace app {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}  // namespace

Screenshot::Wait Screenshot::UntilFirstFlip(engine::FrameLoop& loop, double limit) {
    if (loop.scene().FindObjectOfType<Tarvo::AutopilotSeat>(true) == nullptr) return Wait::NoDriver;
    // The cast drops any fraction, so a limit shorter than one frame runs none and times out at
    // once.
    const auto frames = static_cast<std::int64_t>(limit / kFrame);
    for (std::int64_t i = 0; i < frames; ++i) {
        if (StopRequested()) return Wait::Stopped;
        loop.Frame(kFrame);
        const Tarvo::CarController* car = Tarvo::AutopilotSeat::PlayerCar();
        // Looked up again after each frame: no car yet, or one without a FlipModule, just means
        // another frame.
        const Tarvo::FlipModule* flip = car != nullptr ? car->object().GetComponent<Tarvo::FlipModule>() : nullptr;
        if (flip != nullptr && flip->flipCount() > 0) return Wait::Reached;
    }
    return Wait::TimedOut;
}

bool Screenshot::RunFrames(engine::FrameLoop& loop, std::int64_t frames) {
    for (std::int64_t i = 0; i < std::max<std::int64_t>(frames, 1); ++i) {
        if (StopRequested()) return false;
        loop.Frame(kFrame);
    }
    return true;
}

}  // namespace app
