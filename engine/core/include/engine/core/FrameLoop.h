// One frame of the game, in its fixed order: input, physics steps, frame step, routines and tweens, after-movement, render, destruction.
#pragma once

#include "engine/core/Event.h"

namespace engine {

class Scene;

/// Advances a scene by frames. Physics steps come from an accumulator of scaled game time in integer ticks;
/// the frame delta is clamped to the clock's maximum and the steps per frame are capped.
class FrameLoop {
public:
    explicit FrameLoop(Scene& scene) : scene_(&scene) {}

    /// Runs one frame that took `unscaledDeltaSeconds` of wall time.
    void Frame(double unscaledDeltaSeconds);
    /// Raised as each frame begins, with the delta it was given (recordings of a run).
    Event<double> onFrame;

    Scene& scene() const { return *scene_; }

private:
    void AdvanceClocks(double unscaledDeltaSeconds);
    void PhysicsSteps();

    Scene* scene_;
};

}  // namespace engine
