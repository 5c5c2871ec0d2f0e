// Static access to the current scene's clocks, the way game code reads time.
#pragma once

#include <cstdint>

namespace engine {

struct Clock;

/// Reads the clock of Scene::Current(). Without a scene every reading is 0 (and time scale 1).
class Time {
public:
    /// s: the frame's scaled delta; inside a physics step, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    /// s: the physics step (1/90 by default).
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// s of game time since the scene started.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float timeScale();
    /// Negative values are taken as 0.
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static std::int64_t fixedStepCount();
    static bool inFixedStep();
    /// Upper bound of a frame's delta (s).
    static void SetMaximumDeltaTime(float seconds);

private:
    static Clock* Current();
};

}  // namespace engine
