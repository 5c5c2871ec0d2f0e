/*
 * Runs frames back to back for a duration or until a condition, tested after each frame, holds.
 */
#include "engine/core/HeadlessRunner.h"

#include <cmath>

namespace engine {

void HeadlessRunner::RunSeconds(double seconds) {
    // Rounds up to whole frames; the 1e-9 stops a quotient a hair above 60 from costing a 61st
    // frame.
    RunFrames(static_cast<std::int64_t>(std::ceil(seconds / frameTime_ - 1e-9)));
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, std::int64_t maxFrames) {
    for (std::int64_t i = 0; i < maxFrames; ++i) {
        Frame();
        if (done()) return true;
    }
    return false;
}

}  // namespace engine
