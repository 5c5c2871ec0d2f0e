/*
 * Keeps tweens and callbacks in one list sorted by time and plays them from a single playhead. The
 * building calls place items and move end_ and insertion_, and are refused once the sequence has
 * started. Render then compares the new time with last_, fires the callbacks passed in between and
 * moves each tween to its own local time. Rewind puts the playhead back for another loop.
 */
#include "engine/tween/SequenceTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

SequenceTimeline::SequenceTimeline(Object& target) : TweenCore(target) { SetEase(Ease::Linear); }

bool SequenceTimeline::CanPlace(const std::shared_ptr<TweenCore>& tween) const {
    if (started()) {
        Log::Debug("Sequence: cannot add to a sequence that has started");
        return false;
    }
    if (!tween || tween.get() == this || tween->nested() || tween->started() || tween->killed()) {
        Log::Debug("Sequence: only a fresh tween of its own can be added");
        return false;
    }
    return true;
}

bool SequenceTimeline::Place(std::int64_t slot, const std::shared_ptr<TweenCore>& tween) {
    if (!CanPlace(tween)) return false;
    // Read the delay before MakeNested, which zeroes it. With end_ at 100, a delay of 20 and a
    // length of 50, an appended tween starts at 120 and end_ becomes 170.
    const std::int64_t at = slot + tween->delay();
    tween->MakeNested();
    insertion_ = at;
    end_ = std::max(end_, at + tween->TotalLength());
    AddItem({at, tween, nullptr});
    return true;
}

bool SequenceTimeline::Append(const std::shared_ptr<TweenCore>& tween) { return Place(end_, tween); }

bool SequenceTimeline::Join(const std::shared_ptr<TweenCore>& tween) { return Place(insertion_, tween); }

bool SequenceTimeline::Insert(std::int64_t at, const std::shared_ptr<TweenCore>& tween) {
    return Place(std::max<std::int64_t>(at, 0), tween);
}

bool SequenceTimeline::Prepend(const std::shared_ptr<TweenCore>& tween) {
    // Checked before shifting as well as in Place, so a refused tween leaves the other items where
    // they were.
    if (!CanPlace(tween)) return false;
    ShiftAll(tween->delay() + tween->TotalLength());
    return Place(0, tween);
}

void SequenceTimeline::AppendInterval(std::int64_t ticks) {
    if (started()) return;
    // A Join after this starts together with the interval, not after it.
    insertion_ = end_;
    end_ += std::max<std::int64_t>(ticks, 0);
}

void SequenceTimeline::PrependInterval(std::int64_t ticks) {
    if (started()) return;
    ShiftAll(std::max<std::int64_t>(ticks, 0));
    insertion_ = 0;
}

void SequenceTimeline::AppendCallback(Callback callback) { InsertCallback(end_, std::move(callback)); }

void SequenceTimeline::InsertCallback(std::int64_t at, Callback callback) {
    if (started()) return;
    const std::int64_t time = std::max<std::int64_t>(at, 0);
    end_ = std::max(end_, time);
    AddItem({time, nullptr, std::move(callback)});
}

void SequenceTimeline::AddItem(Item item) {
    // upper_bound places an item behind those with the same time, so ties play forward in the
    // order they were added.
    const auto after = std::upper_bound(items_.begin(), items_.end(), item.at,
                                        [](std::int64_t at, const Item& i) { return at < i.at; });
    items_.insert(after, std::move(item));
}

void SequenceTimeline::ShiftAll(std::int64_t ticks) {
    for (Item& i : items_) i.at += ticks;
    end_ += ticks;
    insertion_ += ticks;
}

void SequenceTimeline::Render(std::int64_t ticks, int /*increments*/) {
    const std::int64_t length = LoopLength();
    std::int64_t time = ticks;
    if (!easeIsLinear() && length > 0) {
        const float t = static_cast<float>(static_cast<double>(ticks) / static_cast<double>(length));
        // The ease bends the playhead of the whole sequence: with out-quad and a length of 1000,
        // tick 500 gives a fraction of 0.75 and so time 750.
        time = std::llround(static_cast<double>(EaseFraction(t)) * static_cast<double>(length));
    }
    // Walk in the direction of travel, so that each item hands over to the next in time order.
    if (time >= last_) {
        // A callback may kill the sequence, so killed() is tested before each item.
        for (std::size_t i = 0; i < items_.size() && !killed(); ++i) Drive(items_[i], time);
    } else {
        for (std::size_t i = items_.size(); i-- > 0 && !killed();) Drive(items_[i], time);
    }
    last_ = time;
    fromStart_ = false;
}

void SequenceTimeline::Drive(const Item& item, std::int64_t time) {
    if (item.callback) {
        if (Passed(item.at, time)) item.callback();
        return;
    }
    TweenCore& tween = *item.tween;
    const std::int64_t local = time - item.at;
    // Not reached yet: it must not read its start values before the items before it are done.
    if (local < 0 && !tween.started()) return;
    // A step that jumps past a tween still finishes it: for an item at 120 with length 50, time
    // 300 gives local 180, clamped to 50.
    const std::int64_t clamped = std::clamp<std::int64_t>(local, 0, tween.TotalLength());
    if (tween.started() && clamped == tween.elapsed()) return;
    tween.Goto(clamped);
}

bool SequenceTimeline::Passed(std::int64_t at, std::int64_t time) const {
    if (fromStart_ && at == last_) return true;
    // The range leaves out last_, so a callback hit exactly by one render does not fire again on
    // the next. Going back from 100 to 40 fires a callback at 40 but not one at 100. After a
    // rewind, fromStart_ lets one at 0 fire.
    return time >= last_ ? (at > last_ && at <= time) : (at >= time && at < last_);
}

void SequenceTimeline::Rewind() {
    // Back to the start values captured the first time, latest item first so that the earliest one shows.
    for (std::size_t i = items_.size(); i-- > 0;) {
        if (items_[i].tween && items_[i].tween->started()) items_[i].tween->Goto(0);
    }
    last_ = 0;
    fromStart_ = true;
}

void SequenceTimeline::OnKilled() {
    for (Item& i : items_) {
        if (i.tween) i.tween->Kill(false);
    }
}

}  // namespace engine
