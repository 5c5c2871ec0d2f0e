// TweenRef: the state queries and controls shared by the Tween and Sequence handles.
#pragma once

#include <memory>

namespace engine {

class TweenCore;

/// A weak handle: once its tween is killed or done, every query reads "inactive" and every control does nothing.
/// A default-constructed handle is empty. Tweens inside a sequence are driven by it: their controls log
/// "Tween: a tween inside a sequence is controlled by its sequence" and do nothing.
class TweenRef {
public:
    TweenRef() = default;

    /// Alive: not killed and not done.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// s since the start (after the delay), over all loops or within the current one.
    float Elapsed(bool includeLoops = true) const;
    /// s of one loop, or of all loops (infinity for endless loops).
    float Duration(bool includeLoops = true) const;

    /// Stops it where it is, firing nothing. With `complete` it first jumps to the final state of its last loop,
    /// firing the callbacks on the way (completion included); endless loops ignore `complete`.
    void Kill(bool complete = false);
    /// Same as Kill(true).
    void Complete() { Kill(true); }

    std::shared_ptr<TweenCore> core() const { return core_.lock(); }

protected:
    explicit TweenRef(const std::shared_ptr<TweenCore>& core) : core_(core) {}
    /// The tween if it is alive and its own master (not inside a sequence), else nullptr.
    std::shared_ptr<TweenCore> Controllable() const;

private:
    std::weak_ptr<TweenCore> core_;
};

}  // namespace engine
