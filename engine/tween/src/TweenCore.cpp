/*
 * Runs the time of one tween: it waits out the delay, splits elapsed ticks into loops, renders
 * positions and fires callbacks. Advance, a completing Kill and an enclosing sequence all go
 * through Goto, which starts the tween on first use and then walks Forward or Backward. Callbacks
 * may kill the tween midway, so the loop walks test killed_ again before going on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Endless loops count as this many ticks' worth of loops (about 200 years): finite, and far from overflow.
constexpr std::int64_t kTickRange = std::numeric_limits<std::int64_t>::max() / 4;
}  // namespace

void TweenCore::SetLoops(int loops, LoopType type) {
    // Any negative count is stored as -1, endless; zero becomes one loop.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void TweenCore::SetEase(Ease ease, const EaseParams& params) {
    if (easeLocked_) return;
    ease_ = ease;
    easeParams_ = params;
    curve_.reset();
}

void TweenCore::SetEase(const Curve& curve) {
    if (easeLocked_) return;
    curve_ = curve;
}

float TweenCore::EaseFraction(float t) const {
    // A curve replaces the ease, with its time range stretched over the loop: with a last time of
    // 2, a t of 0.5 reads the curve at 1.
    if (curve_) return curve_->Evaluate(t * curve_->lastTime());
    return EaseValue(ease_, t, easeParams_);
}

void TweenCore::MakeNested() {
    nested_ = true;
    delay_ = 0;
}

int TweenCore::loopCount() const {
    const std::int64_t length = LoopLength();
    // Capping the count keeps length times loops from overflowing in TotalLength.
    const std::int64_t fit = length > 0 ? std::max<std::int64_t>(1, kTickRange / length) : 1;
    const std::int64_t wanted = endless() ? fit : std::min<std::int64_t>(loops_, fit);
    return static_cast<int>(std::min<std::int64_t>(wanted, std::numeric_limits<int>::max()));
}

std::int64_t TweenCore::TotalLength() const { return LoopLength() * loopCount(); }

std::int64_t TweenCore::Advance(std::int64_t ticks) {
    if (killed_) return ticks;
    // One step can end the delay and start playing: with 10 ticks of delay left, a step of 25
    // spends 10 waiting and plays 15.
    const std::int64_t wait = std::min(ticks, delay_ - delayWaited_);
    delayWaited_ += wait;
    ticks -= wait;
    if (delayWaited_ < delay_) return 0;
    const std::int64_t used = std::min(ticks, TotalLength() - elapsed_);
    Goto(elapsed_ + used);
    // Completion becomes death only here. A nested tween driven through Goto stays alive, so its
    // sequence can rewind and replay it.
    if (complete_) {
        killed_ = true;
        OnKilled();
    }
    return ticks - used;
}

void TweenCore::Goto(std::int64_t elapsed) {
    if (killed_) return;
    StartOnce();
    const std::int64_t length = LoopLength();
    if (length == 0) {
        GotoZeroLength();
        return;
    }
    const std::int64_t to = std::clamp<std::int64_t>(elapsed, 0, TotalLength());
    if (complete_ && to == elapsed_) return;
    if (to >= elapsed_) {
        Forward(to, length);
    } else {
        complete_ = false;
        Backward(to, length);
    }
}

void TweenCore::Kill(bool complete) {
    if (killed_) return;
    if (complete && !endless()) Goto(TotalLength());
    killed_ = true;
    OnKilled();
}

void TweenCore::StartOnce() {
    if (started_) return;
    // Set before onStart fires, so a callback that leads back into Goto cannot start the tween
    // twice.
    started_ = true;
    if (target_) Startup();
    Fire(onStart);
}

void TweenCore::RenderAt(int loop, std::int64_t position) {
    if (!target_) return;
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    // Odd yoyo loops are mirrored: with a length of 100, position 30 of loop 1 renders 70.
    Render(backwards ? LoopLength() - position : position, loopType_ == LoopType::Incremental ? loop : 0);
    Fire(onUpdate);
}

void TweenCore::Forward(std::int64_t to, std::int64_t length) {
    // An advance spanning many loops (a tiny loop, or completing an endless nested tween) skips the loops in
    // between silently instead of replaying each.
    const int lastCrossed = static_cast<int>(std::min<std::int64_t>(to / length, loopCount() - 1));
    if (lastCrossed > loop_ + 2) {
        loop_ = lastCrossed - 1;
        Rewind();
    }
    while (!killed_) {
        const std::int64_t loopStart = static_cast<std::int64_t>(loop_) * length;
        // Landing exactly on a boundary ends the loop first; unless it was the last, the next one
        // is then rendered at position 0.
        if (to < loopStart + length) {
            position_ = to - loopStart;
            elapsed_ = to;
            RenderAt(loop_, position_);
            return;
        }
        position_ = length;
        elapsed_ = loopStart + length;
        RenderAt(loop_, length);
        if (!EndLoop()) return;
    }
}

void TweenCore::Backward(std::int64_t to, std::int64_t length) {
    const int firstCrossed = static_cast<int>(to / length);
    if (loop_ > firstCrossed + 2) {
        loop_ = firstCrossed + 1;
        position_ = length;
    }
    while (!killed_) {
        const std::int64_t loopStart = static_cast<std::int64_t>(loop_) * length;
        if (to > loopStart || loop_ == 0) {
            position_ = to - loopStart;
            elapsed_ = to;
            RenderAt(loop_, position_);
            return;
        }
        // Each loop is taken back to its start before the one before it is entered from its end.
        // Going back fires neither onStepComplete nor onComplete for this tween.
        RenderAt(loop_, 0);
        --loop_;
        position_ = length;
    }
}

bool TweenCore::EndLoop() {
    Fire(onStepComplete);
    if (killed_) return false;
    if (loop_ + 1 >= loopCount()) {
        complete_ = true;
        Fire(onComplete);
        return false;
    }
    ++loop_;
    position_ = 0;
    // A yoyo loop plays back from where the last one ended, so it must not be rewound.
    if (loopType_ != LoopType::Yoyo) Rewind();
    return true;
}

void TweenCore::GotoZeroLength() {
    if (complete_) return;
    Rewind();
    RenderAt(0, 0);
    Fire(onStepComplete);
    // An endless tween of zero length never completes; it renders and fires onStepComplete once
    // per call.
    if (endless() || killed_) return;
    complete_ = true;
    Fire(onComplete);
}

void TweenCore::Fire(const Callback& callback) const {
    // A tween whose target is gone dies silently.
    if (callback && target_) callback();
}

}  // namespace engine
