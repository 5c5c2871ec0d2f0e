// Tween: the handle of one running tween, as the Tweens builders hand it out.
#pragma once

#include <memory>

#include "engine/tween/TweenControls.h"

namespace engine {

class Object;

/// A weak handle (see TweenRef); copies refer to the same tween.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenCore>& core) : TweenControls(core) {}

    /// Kills every tween and sequence bound to `target` (see TweenRef::Kill); returns how many.
    static int KillAll(Object& target, bool complete = false);
};

}  // namespace engine
