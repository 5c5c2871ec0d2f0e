// A scene-wide service stepped by the frame loop (physics, input, tweens, audio, rendering).
#pragma once

namespace engine {

class Scene;

/// Hooks in frame order. A system sees only the phases it overrides. Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    /// 1. Start of the frame (input is read here).
    virtual void BeginFrame() {}
    /// 2. Once per physics step, after every component's FixedUpdate. `step` in seconds.
    virtual void FixedStep(float /*step*/) {}
    /// 2b. Once per frame after all its physics steps (even none); `interpolation` (0..1) places the frame between
    /// the last two steps. Physics moves interpolated bodies' transforms here, before the frame step reads them.
    virtual void AfterFixedSteps(float /*interpolation*/) {}
    /// 4. After the frame step and the routines: tweens and other timed animation.
    virtual void Animate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    /// 5. After every component's LateUpdate.
    virtual void AfterLateUpdate() {}
    /// 6. Drawing; `interpolation` (0..1) places the frame between the last two physics steps.
    virtual void Render(float /*interpolation*/) {}
    /// 7. After deferred destruction.
    virtual void EndFrame() {}
};

}  // namespace engine
