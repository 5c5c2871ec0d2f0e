/*
 * Drives a scene through one frame in a fixed order: clocks, physics steps, starts and updates,
 * routines, animation, late update, rendering, then destruction. Scaled time collects in the
 * clock's accumulator, which PhysicsSteps spends in whole fixed steps; the remainder becomes the
 * interpolation factor passed to AfterFixedSteps and Render. Systems are called in list order
 * within each phase.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

namespace {
// By index: a hook may add a system (find-or-add on first use), which would invalidate iterators.
template <class F>
void EachSystem(Scene& scene, F&& hook) {
    for (std::size_t i = 0; i < scene.systems().size(); ++i) hook(*scene.systems()[i]);
}
}  // namespace

void FrameLoop::Frame(double unscaledDeltaSeconds) {
    Scene& scene = *scene_;
    // Listeners get the raw delta, before clamping and before any clock has moved.
    onFrame.Raise(unscaledDeltaSeconds);
    AdvanceClocks(unscaledDeltaSeconds);
    EachSystem(scene, [&](EngineSystem& s) { s.BeginFrame(); });

    PhysicsSteps();
    EachSystem(scene, [&](EngineSystem& s) { s.AfterFixedSteps(scene.clock().interpolation); });

    scene.RunStarts();
    scene.RunUpdate();

    const Clock& clock = scene.clock();
    scene.routines().ResumeDue();
    EachSystem(scene, [&](EngineSystem& s) { s.Animate(clock.deltaTime, clock.unscaledDeltaTime); });

    scene.RunLateUpdate();
    EachSystem(scene, [&](EngineSystem& s) { s.AfterLateUpdate(); });

    EachSystem(scene, [&](EngineSystem& s) { s.Render(clock.interpolation); });

    scene.RunDelayedDestroys();
    scene.FlushDestroyed();
    // Runs after destroyed objects are flushed. SceneLoader builds its asynchronous scenes in this
    // hook, so objects made there miss this frame's updates.
    EachSystem(scene, [&](EngineSystem& s) { s.EndFrame(); });
}

void FrameLoop::AdvanceClocks(double unscaledDeltaSeconds) {
    Clock& clock = scene_->clock();
    // A negative delta counts as 0 and a long stall is cut to maximumDeltaTime. The time scale is
    // applied after the cut, so at scale 2 deltaTime can reach twice the maximum.
    const double delta = std::clamp(unscaledDeltaSeconds, 0.0, static_cast<double>(clock.maximumDeltaTime));
    const std::int64_t unscaled = Ticks::FromSeconds(delta);
    const std::int64_t scaled = Ticks::FromSeconds(delta * static_cast<double>(clock.timeScale));
    ++clock.frameCount;
    clock.unscaledTicks += unscaled;
    clock.gameTicks += scaled;
    clock.accumulator += scaled;
    clock.unscaledDeltaTime = static_cast<float>(Ticks::ToSeconds(unscaled));
    clock.deltaTime = static_cast<float>(Ticks::ToSeconds(scaled));
}

void FrameLoop::PhysicsSteps() {
    Scene& scene = *scene_;
    Clock& clock = scene.clock();
    const float step = static_cast<float>(Ticks::ToSeconds(clock.fixedStepTicks));
    int steps = 0;
    // With a 1/90 s step, a 1/60 s frame adds about 1.5 steps: one runs and half a step stays for
    // the next frame, which then runs two. A time scale of 0 adds nothing, so physics stands
    // still.
    while (clock.accumulator >= clock.fixedStepTicks && steps < clock.maxStepsPerFrame) {
        clock.accumulator -= clock.fixedStepTicks;
        clock.fixedTicks += clock.fixedStepTicks;
        ++clock.fixedStepCount;
        ++steps;
        // Set before the starts as well, so code woken in a physics step also sees itself inside
        // one.
        clock.inFixedStep = true;
        scene.RunStarts();
        scene.RunFixedUpdate();
        EachSystem(scene, [&](EngineSystem& s) { s.FixedStep(step); });
        clock.inFixedStep = false;
    }
    // Past the cap the backlog is dropped rather than carried into the next frame.
    if (clock.accumulator >= clock.fixedStepTicks) clock.accumulator %= clock.fixedStepTicks;
    // The accumulator now holds less than one step; half a step left over gives 0.5.
    clock.interpolation =
        static_cast<float>(static_cast<double>(clock.accumulator) / static_cast<double>(clock.fixedStepTicks));
}

}  // namespace engine
