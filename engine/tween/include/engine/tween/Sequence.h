// Sequence: the handle of a timeline of tweens, intervals and callbacks, built by Tweens::NewSequence.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/TweenControls.h"

namespace engine {

class SequenceTimeline;

/// Placing rules: Append puts a tween at the current end; Join at the start of the last placed tween; Insert at
/// an absolute time; Prepend at 0, pushing everything else later by its length. A placed tween's own delay
/// becomes a gap before it, its loops multiply its length, and it no longer plays by itself. Intervals and
/// callbacks take no part in Join except that AppendInterval makes its own start the join point. The sequence's
/// delay, loops and time mode apply to the whole; callbacks fire when the playhead passes their time (in either
/// direction of a yoyo). Build it completely before its first frame: a started sequence takes nothing more.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceTimeline>& timeline);

    Sequence& Append(const TweenRef& tween);
    Sequence& Join(const TweenRef& tween);
    /// `atSeconds` from the sequence's start.
    Sequence& Insert(float atSeconds, const TweenRef& tween);
    Sequence& Prepend(const TweenRef& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    std::shared_ptr<SequenceTimeline> timeline() const { return timeline_.lock(); }

    std::weak_ptr<SequenceTimeline> timeline_;
};

}  // namespace engine
