// Runs a scene's timed sequences: starts them, resumes them once a frame when their wait is over, stops them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

struct Clock;

namespace detail {
struct RoutineState {
    enum class WaitKind { None, Frame, GameTime, RealTime, Condition };
    std::coroutine_handle<> root;  // owned
    std::coroutine_handle<> leaf;  // innermost frame to resume
    const Clock* clock = nullptr;
    const void* owner = nullptr;
    std::uint64_t id = 0;
    WaitKind wait = WaitKind::None;
    std::int64_t waitFrame = 0;    // frame on which the wait began: never resumed on that same frame
    std::int64_t untilTicks = 0;
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};
}  // namespace detail

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(&clock) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Runs `routine` at once up to its first wait and keeps it until it ends or is stopped.
    RoutineHandle Start(Routine routine, const void* owner);
    /// Stops a routine (at once, or right after its current resume if it is the one running).
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    bool IsRunning(RoutineHandle handle) const;
    /// Resumes every routine whose wait is over; called once a frame.
    void ResumeDue();
    std::size_t count() const;

private:
    void Run(detail::RoutineState& state);
    void End(detail::RoutineState& state);
    bool Due(const detail::RoutineState& state) const;
    void Compact();

    const Clock* clock_;
    std::vector<std::unique_ptr<detail::RoutineState>> states_;
    std::uint64_t nextId_ = 0;
    int resuming_ = 0;
};

}  // namespace engine
