// TweenManager: the scene system that advances every tween and sequence once a frame.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Object;
class Scene;
class TweenCore;

/// Runs in the frame's animation phase (after routines, before LateUpdate). A tween created before that phase
/// (in an Update, a routine, a physics callback) advances by the same frame's delta in the same frame, as common
/// tweening libraries do; one created during the phase (in a tween callback) starts on the next frame. A tween
/// whose target is inactive in the hierarchy holds still; one whose target is destroyed dies silently.
class TweenManager final : public EngineSystem {
public:
    /// The scene's manager, added on first use. Systems that create tweens from their own hooks should call it
    /// while the scene is set up: adding a system while the frame walks the system list is not allowed.
    static TweenManager& Of(Scene& scene);

    void Animate(float deltaTime, float unscaledDeltaTime) override;

    /// Takes a new top-level tween; it first advances on the next Animate.
    void Add(std::shared_ptr<TweenCore> tween);
    /// Kills every top-level tween bound to `target`; returns how many.
    int KillAll(const Object& target, bool complete);
    /// Live top-level tweens and sequences.
    std::size_t count() const;

private:
    void Step(TweenCore& tween, std::int64_t scaled, std::int64_t unscaled);

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_;  // created since the last Animate began
};

}  // namespace engine
