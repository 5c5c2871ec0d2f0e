// TweenCore: the playhead shared by tweens and sequences: delay, loops, time mode, callbacks, kill.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/math/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

/// Time inside is counted in integer clock ticks (Ticks), so chained steps and loops hand their unused time on
/// exactly. Game code uses the Tween and Sequence handles; this is what they point at.
class TweenCore {
public:
    using Callback = std::function<void()>;

    explicit TweenCore(Object& target) : target_(target) {}
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings.
    void SetDelay(std::int64_t ticks) { delay_ = ticks; }
    void SetLoops(int loops, LoopType type);
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetEase(Ease ease, const EaseParams& params = {});
    void SetEase(const Curve& curve);
    void SetPlaying(bool playing) { playing_ = playing; }
    Callback onStart, onUpdate, onStepComplete, onComplete;

    /// Top level: waits out the delay, then moves the playhead by `ticks`. Returns the ticks it did not use (more
    /// than 0 only on the call that completes it).
    std::int64_t Advance(std::int64_t ticks);
    /// Moves the playhead to `elapsed` ticks after the start (clamped to the whole length), in either direction,
    /// rendering and firing callbacks on the way. Sequences drive their nested tweens this way.
    void Goto(std::int64_t elapsed);
    /// Stops. With `complete` (ignored for endless loops) jumps to the end first, firing the callbacks passed.
    void Kill(bool complete);
    /// Taken into a sequence: the delay becomes a gap before it, and the sequence drives it from then on.
    void MakeNested();

    Object* target() const { return target_.get(); }
    bool killed() const { return killed_; }
    bool nested() const { return nested_; }
    bool playing() const { return playing_; }
    bool started() const { return started_; }
    bool complete() const { return complete_; }
    bool unscaled() const { return unscaled_; }
    bool endless() const { return loops_ < 0; }
    std::int64_t delay() const { return delay_; }
    std::int64_t elapsed() const { return elapsed_; }
    /// Ticks into the current loop, before any yoyo reversal.
    std::int64_t position() const { return position_; }
    /// Ticks of one loop.
    virtual std::int64_t LoopLength() const = 0;
    /// Ticks of all loops; endless loops count as many loops as fit well inside the tick range.
    std::int64_t TotalLength() const;

protected:
    /// The eased fraction at normalised time `t` of one loop, with the ease or curve set on it.
    float EaseFraction(float t) const;
    /// Punches and shakes shape their own motion: they keep the linear ease whatever is set on them.
    void LockEase() { easeLocked_ = true; }
    bool easeIsLinear() const { return !curve_ && ease_ == Ease::Linear; }
    /// Reads start values, once, when the playhead first moves.
    virtual void Startup() = 0;
    /// Shows the state `ticks` into one loop (already reversed for a yoyo's backward loop).
    virtual void Render(std::int64_t ticks, int increments) = 0;
    /// A restart loop begins: the playhead jumps back to 0 without passing what lies between.
    virtual void Rewind() {}
    /// Called once when the tween is killed.
    virtual void OnKilled() {}

private:
    void StartOnce();
    void RenderAt(int loop, std::int64_t position);
    void Forward(std::int64_t to, std::int64_t length);
    void Backward(std::int64_t to, std::int64_t length);
    bool EndLoop();  // false when the tween has completed or was killed
    void GotoZeroLength();
    void Fire(const Callback& callback) const;
    int loopCount() const;

    Ref<Object> target_;
    std::int64_t delay_ = 0;
    std::int64_t delayWaited_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    Ease ease_ = Ease::OutQuad;
    EaseParams easeParams_{};
    std::optional<Curve> curve_;
    bool easeLocked_ = false;
    bool playing_ = true;
    bool nested_ = false;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    int loop_ = 0;               // current loop
    std::int64_t position_ = 0;  // ticks into the current loop, before any yoyo reversal
    std::int64_t elapsed_ = 0;   // ticks since the start, over all loops
};

}  // namespace engine
