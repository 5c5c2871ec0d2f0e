// PropertyTween: a tween of one duration whose parallel tweeners follow one eased fraction.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweener.h"

namespace engine {

/// Eases out-quad unless told otherwise. Its tweeners read their start values when it starts (after the delay).
class PropertyTween final : public TweenCore {
public:
    /// `duration` in seconds (negative counts as 0, which jumps to the end on the first advance).
    PropertyTween(Object& target, float duration);

    void Add(std::unique_ptr<Tweener> tweener) { tweeners_.push_back(std::move(tweener)); }
    /// For motions that carry their own easing (punch, shake): linear from now on, whatever ease is set later.
    void KeepLinear();

    std::int64_t LoopLength() const override { return duration_; }

protected:
    void Startup() override;
    void Render(std::int64_t ticks, int increments) override;

private:
    std::int64_t duration_;
    std::vector<std::unique_ptr<Tweener>> tweeners_;
};

}  // namespace engine
