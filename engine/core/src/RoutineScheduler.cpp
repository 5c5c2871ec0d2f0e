/*
 * Runs coroutines as routines that wait for frames, time or conditions. Start runs a routine at
 * once up to its first wait; the SuspendOn functions record that wait in the state CurrentRoutine
 * points to, and ResumeDue later continues those whose wait is over. Ended routines stay in the
 * list marked finished until Compact removes them, which is put off while resuming_ is above zero
 * so that walks by index stay valid.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Clock.h"

namespace engine {

namespace detail {

RoutineState*& CurrentRoutine() {
    static RoutineState* current = nullptr;
    return current;
}

namespace {
RoutineState& Current() {
    RoutineState* s = CurrentRoutine();
    assert(s && "a routine waited outside the scheduler: start it with StartRoutine");
    return *s;
}
void Begin(std::coroutine_handle<> h, RoutineState::WaitKind kind) {
    RoutineState& s = Current();
    // The leaf is the coroutine that actually suspended, which may be nested inside the root;
    // resuming has to continue there.
    s.leaf = h;
    s.wait = kind;
    s.waitFrame = s.clock->frameCount;
}
}  // namespace

void SuspendOnFrame(std::coroutine_handle<> h) { Begin(h, RoutineState::WaitKind::Frame); }

void SuspendOnGameTime(std::coroutine_handle<> h, float seconds) {
    Begin(h, RoutineState::WaitKind::GameTime);
    // The deadline is in scaled game ticks, so a time scale of 0 holds the wait; SuspendOnRealTime
    // uses the unscaled clock instead.
    Current().untilTicks = Current().clock->gameTicks + Ticks::FromFloatSeconds(seconds);
}

void SuspendOnRealTime(std::coroutine_handle<> h, float seconds) {
    Begin(h, RoutineState::WaitKind::RealTime);
    Current().untilTicks = Current().clock->unscaledTicks + Ticks::FromFloatSeconds(seconds);
}

void SuspendOnCondition(std::coroutine_handle<> h, std::function<bool()> condition) {
    Begin(h, RoutineState::WaitKind::Condition);
    Current().condition = std::move(condition);
}

void SetLeaf(std::coroutine_handle<> h) { Current().leaf = h; }

void MarkFinished() { Current().finished = true; }

}  // namespace detail

using detail::RoutineState;

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : states_) {
        // Finished routines have an empty root, so no coroutine frame is destroyed twice.
        if (s->root) s->root.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    auto h = routine.Release();
    if (!h) return {};
    auto state = std::make_unique<RoutineState>();
    state->root = h;
    state->leaf = h;
    state->clock = clock_;
    state->owner = owner;
    state->id = ++nextId_;
    // The state lives on the heap, so this reference survives the list growing if the routine
    // starts others while it runs.
    RoutineState& s = *state;
    states_.push_back(std::move(state));
    const RoutineHandle handle{s.id};
    ++resuming_;
    Run(s);
    --resuming_;
    if (resuming_ == 0) Compact();
    // A routine that finished or was stopped during its first run gives an empty handle.
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Run(RoutineState& s) {
    RoutineState*& current = detail::CurrentRoutine();
    // A routine may start another while running, so runs nest; the outer one must be current again
    // before it reaches its own wait.
    RoutineState* previous = current;
    current = &s;
    s.running = true;
    s.wait = RoutineState::WaitKind::None;
    s.leaf.resume();
    s.running = false;
    current = previous;
    // A stop requested while the routine was running takes effect here, once it has suspended.
    // Clearing the root marks the frame as gone.
    if (s.finished || s.stopRequested) {
        s.root.destroy();
        s.root = {};
        s.finished = true;
    }
}

bool RoutineScheduler::Due(const RoutineState& s) const {
    if (s.finished || s.stopRequested || s.running) return false;
    // Every wait lasts at least until the next frame: a zero-second wait made in frame 10 resumes
    // in frame 11 at the earliest.
    if (clock_->frameCount <= s.waitFrame) return false;
    switch (s.wait) {
        case RoutineState::WaitKind::GameTime: return clock_->gameTicks >= s.untilTicks;
        case RoutineState::WaitKind::RealTime: return clock_->unscaledTicks >= s.untilTicks;
        // The condition is tested at most once per ResumeDue, and an empty one never comes due.
        case RoutineState::WaitKind::Condition: return s.condition && s.condition();
        default: return true;
    }
}

void RoutineScheduler::ResumeDue() {
    ++resuming_;
    // Routines started while resuming wait for the next frame; the count is taken once.
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& s = *states_[i];
        if (Due(s)) Run(s);
    }
    --resuming_;
    if (resuming_ == 0) Compact();
}

void RoutineScheduler::End(RoutineState& s) {
    if (s.finished) return;
    // A coroutine may only be destroyed while suspended, so a routine that stops itself is just
    // marked and Run destroys it afterwards.
    if (s.running) {
        s.stopRequested = true;
    } else {
        s.root.destroy();
        s.root = {};
        s.finished = true;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& s : states_) {
        if (s->id == handle.id) End(*s);
    }
    if (resuming_ == 0) Compact();
}

void RoutineScheduler::StopAll(const void* owner) {
    // Destroying a frame can run destructors that start or stop routines: walk by index, compact after.
    ++resuming_;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i]->owner == owner) End(*states_[i]);
    }
    if (--resuming_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(states_.begin(), states_.end(), [&](const auto& s) {
        // A routine with a pending stop already counts as ended, though its frame may still be
        // executing.
        return s->id == handle.id && !s->finished && !s->stopRequested;
    });
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(std::count_if(states_.begin(), states_.end(), [](const auto& s) {
        return !s->finished && !s->stopRequested;
    }));
}

void RoutineScheduler::Compact() {
    std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) { return s->finished; });
}

}  // namespace engine
