// Game time and unscaled time of a scene, counted in integer ticks so that fixed steps never drift.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

/// Whole-number time base: 360,000,000 ticks a second divides evenly by every usual frame and step rate
/// (30, 50, 60, 90, 120, 144 Hz), so 1/90 s steps at 60 frames a second alternate 1 and 2 steps exactly.
struct Ticks {
    static constexpr std::int64_t perSecond = 360'000'000;
    static std::int64_t FromSeconds(double seconds) { return std::llround(seconds * static_cast<double>(perSecond)); }
    /// For durations written as float seconds: rounds to the whole microsecond first, so that 0.1f (a hair above
    /// 0.1) waits exactly 0.1 s instead of one tick more.
    static std::int64_t FromFloatSeconds(float seconds) {
        return std::llround(static_cast<double>(seconds) * 1e6) * (perSecond / 1'000'000);
    }
    /// A step given as float seconds: a whole rate (90 Hz, 50 Hz) becomes an exact division of the second.
    static std::int64_t FromStepSeconds(float seconds) {
        const double rate = 1.0 / static_cast<double>(seconds);
        const double whole = std::round(rate);
        if (whole >= 1.0 && std::fabs(rate - whole) < 1e-3 && perSecond % static_cast<std::int64_t>(whole) == 0) {
            return perSecond / static_cast<std::int64_t>(whole);
        }
        return FromSeconds(static_cast<double>(seconds));
    }
    static double ToSeconds(std::int64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(perSecond); }
};

/// The scene's clocks, advanced by the frame loop. Read it through Time.
struct Clock {
    std::int64_t gameTicks = 0;      // scaled time since the scene started
    std::int64_t unscaledTicks = 0;  // wall time since the scene started
    std::int64_t fixedTicks = 0;     // game time of the last physics step
    float deltaTime = 0.0f;          // s, scaled, of the current frame
    float unscaledDeltaTime = 0.0f;  // s, of the current frame
    float timeScale = 1.0f;          // 0 freezes game time
    std::int64_t fixedStepTicks = Ticks::FromSeconds(1.0 / 90.0);
    float maximumDeltaTime = 1.0f / 3.0f;  // s: a slower frame counts as this long
    int maxStepsPerFrame = 8;              // physics catch-up cap, so a slow frame cannot spiral
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    std::int64_t accumulator = 0;  // scaled ticks not yet stepped
    bool inFixedStep = false;
    float interpolation = 0.0f;  // 0..1: how far the frame lies between the last two physics steps
};

}  // namespace engine
