/*
 * Forwards each builder call to the timeline, converting seconds to ticks on the way. Each call
 * returns the handle whatever happened, so a chain carries on even when the timeline is gone or
 * refuses the item.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceTimeline.h"

namespace engine {

namespace {
std::int64_t ToTicks(float seconds) { return Ticks::FromFloatSeconds(seconds); }
}  // namespace

Sequence::Sequence(const std::shared_ptr<SequenceTimeline>& timeline) : TweenControls(timeline), timeline_(timeline) {}

Sequence& Sequence::Append(const TweenRef& tween) {
    // The bool result is dropped, so a refused tween shows only in the debug log. An expired
    // handle gives a null core, which the timeline refuses.
    if (auto t = timeline()) t->Append(tween.core());
    return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
    if (auto t = timeline()) t->Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenRef& tween) {
    // The timeline raises a negative time to 0.
    if (auto t = timeline()) t->Insert(ToTicks(atSeconds), tween.core());
    return *this;
}

Sequence& Sequence::Prepend(const TweenRef& tween) {
    if (auto t = timeline()) t->Prepend(tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto t = timeline()) t->AppendInterval(ToTicks(seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto t = timeline()) t->PrependInterval(ToTicks(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto t = timeline()) t->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto t = timeline()) t->InsertCallback(ToTicks(atSeconds), std::move(callback));
    return *this;
}

}  // namespace engine
