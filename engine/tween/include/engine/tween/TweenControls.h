// TweenControls: the fluent settings and callbacks of a tween or sequence handle.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/math/Curve.h"
#include "engine/math/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenRef.h"

namespace engine {

/// Every setter returns the handle itself (`Self`), so settings chain. Settings that shape timing (delay, loops,
/// time mode, pause and play) belong to the outermost sequence once a tween is placed in one; ease and
/// callbacks stay the tween's own.
template <class Self>
class TweenControls : public TweenRef {
public:
    TweenControls() = default;

    Self& SetEase(Ease ease) { return SetEase(ease, EaseParams{}); }
    /// Ease with back overshoot or elastic amplitude and period.
    Self& SetEase(Ease ease, const EaseParams& params) {
        if (auto c = core()) c->SetEase(ease, params);
        return self();
    }
    /// Custom ease: fraction = curve((elapsed / duration) × time of the curve's last key); may leave 0..1.
    Self& SetEase(const Curve& curve) {
        if (auto c = core()) c->SetEase(curve);
        return self();
    }
    /// Waited once, before the first loop; start values are read when it ends. `seconds` of the tween's clock.
    Self& SetDelay(float seconds) {
        if (auto c = Controllable()) c->SetDelay(Ticks::FromFloatSeconds(seconds > 0.0f ? seconds : 0.0f));
        return self();
    }
    /// `loops` plays (-1 endless; 0 counts as 1). With Yoyo each direction is one loop.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (auto c = Controllable()) c->SetLoops(loops, type);
        return self();
    }
    /// On unscaled (wall) time: runs on at time scale 0.
    Self& SetUnscaled(bool unscaled = true) {
        if (auto c = Controllable()) c->SetUnscaled(unscaled);
        return self();
    }
    Self& Pause() {
        if (auto c = Controllable()) c->SetPlaying(false);
        return self();
    }
    Self& Play() {
        if (auto c = Controllable()) c->SetPlaying(true);
        return self();
    }

    /// When it starts, after the delay.
    Self& OnStart(std::function<void()> f) { return Set(&TweenCore::onStart, std::move(f)); }
    /// After every change it makes.
    Self& OnUpdate(std::function<void()> f) { return Set(&TweenCore::onUpdate, std::move(f)); }
    /// At the end of every loop.
    Self& OnStepComplete(std::function<void()> f) { return Set(&TweenCore::onStepComplete, std::move(f)); }
    /// At the end of the last loop, or on Kill(true).
    Self& OnComplete(std::function<void()> f) { return Set(&TweenCore::onComplete, std::move(f)); }

protected:
    explicit TweenControls(const std::shared_ptr<TweenCore>& core) : TweenRef(core) {}

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& Set(TweenCore::Callback TweenCore::*slot, std::function<void()> f) {
        if (auto c = core()) (*c).*slot = std::move(f);
        return self();
    }
};

}  // namespace engine
