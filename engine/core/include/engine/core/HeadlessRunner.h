// Advances a scene frame by frame with a fixed frame time: tests, benchmarks and the game's headless mode.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/FrameLoop.h"

namespace engine {

class Scene;

class HeadlessRunner {
public:
    /// `frameTime` in seconds (1/60 by default).
    explicit HeadlessRunner(Scene& scene, double frameTime = 1.0 / 60.0) : loop_(scene), frameTime_(frameTime) {}

    void Frame() { loop_.Frame(frameTime_); }
    void RunFrames(std::int64_t frames) {
        for (std::int64_t i = 0; i < frames; ++i) Frame();
    }
    /// Runs whole frames until at least `seconds` of wall time have passed.
    void RunSeconds(double seconds);
    /// Runs until `done` holds after a frame, at most `maxFrames` frames; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, std::int64_t maxFrames);

    double frameTime() const { return frameTime_; }
    FrameLoop& loop() { return loop_; }

private:
    FrameLoop loop_;
    double frameTime_;
};

}  // namespace engine
