// Tweener: one animated property of a tween, driven by the tween's eased fraction.
#pragma once

namespace engine {

/// A tween's parallel tweeners all follow the same eased fraction. The tween calls Capture once, when it starts
/// (after its delay), and Apply on every render; it calls neither once its target is gone.
class Tweener {
public:
    Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;
    virtual ~Tweener() = default;

    /// Reads the start value from the target.
    virtual void Capture() = 0;
    /// Writes the value at eased `fraction` (0 start, 1 end; may leave 0..1). `increments` is the number of
    /// incremental loops already done: the change is added that many times on top of the start value.
    virtual void Apply(float fraction, int increments) = 0;
};

}  // namespace engine
