// SequenceTimeline: the playhead of a sequence: nested tweens and callbacks placed on one timeline.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

/// Keeps its length (the end of the latest item) and the insertion time of the last placed item, which Join
/// reuses. A nested tween's own delay becomes a gap before it and its loops multiply its length. Nothing can be
/// placed once the sequence has started. Linear unless an ease is set, which then bends the whole timeline.
class SequenceTimeline final : public TweenCore {
public:
    explicit SequenceTimeline(Object& target);

    /// Each returns false (and logs why) when the tween cannot be placed: it is this sequence, already nested,
    /// already running, killed, or this sequence has started.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    /// `at` in ticks from the sequence's start.
    bool Insert(std::int64_t at, const std::shared_ptr<TweenCore>& tween);
    bool Prepend(const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(std::int64_t ticks);
    void PrependInterval(std::int64_t ticks);
    void AppendCallback(Callback callback);
    void InsertCallback(std::int64_t at, Callback callback);

    std::int64_t LoopLength() const override { return end_; }
    /// Start tick of the last placed tween (Join places there).
    std::int64_t insertionTime() const { return insertion_; }

protected:
    void Startup() override {}
    void Render(std::int64_t ticks, int increments) override;
    void Rewind() override;
    void OnKilled() override;

private:
    struct Item {
        std::int64_t at;  // ticks from the sequence's start
        std::shared_ptr<TweenCore> tween;
        Callback callback;
    };

    bool CanPlace(const std::shared_ptr<TweenCore>& tween) const;
    bool Place(std::int64_t slot, const std::shared_ptr<TweenCore>& tween);
    void AddItem(Item item);
    void ShiftAll(std::int64_t ticks);
    void Drive(const Item& item, std::int64_t time);
    bool Passed(std::int64_t at, std::int64_t time) const;

    std::vector<Item> items_;  // sorted by start, in placing order among equals
    std::int64_t end_ = 0;
    std::int64_t insertion_ = 0;
    std::int64_t last_ = 0;     // timeline time of the last render
    bool fromStart_ = true;     // the next render begins a pass: an item at last_ counts as passed
};

}  // namespace engine
