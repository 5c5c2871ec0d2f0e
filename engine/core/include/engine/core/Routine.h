// Timed sequences as C++20 coroutines: co_await Wait(0.5), WaitRealtime(1), NextFrame(), Until(cond), or a nested Routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

/// Identifies a running routine so it can be stopped; 0 is "none".
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct RoutineState;
/// The routine being resumed right now (set by the scheduler around every resume).
RoutineState*& CurrentRoutine();
void SuspendOnFrame(std::coroutine_handle<> h);
void SuspendOnGameTime(std::coroutine_handle<> h, float seconds);
void SuspendOnRealTime(std::coroutine_handle<> h, float seconds);
void SuspendOnCondition(std::coroutine_handle<> h, std::function<bool()> condition);
void SetLeaf(std::coroutine_handle<> h);
void MarkFinished();
}  // namespace detail

/// The return type of a timed sequence. Lazy: it runs when started through Component::StartRoutine (at once, up
/// to its first wait) or when another routine co_awaits it (the caller resumes after it ends).
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto next = h.promise().continuation) {
                    detail::SetLeaf(next);
                    return next;
                }
                detail::MarkFinished();
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // No exceptions cross the frame loop.
        void unhandled_exception() { std::terminate(); }
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = other.handle_;
            other.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine runs it as a nested step of the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        handle_.promise().continuation = caller;
        detail::SetLeaf(handle_);
        return handle_;
    }
    void await_resume() const noexcept {}

    /// Hands the coroutine frame over to the scheduler.
    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

/// Waits `seconds` of game time (frozen at time scale 0); resumes on the first frame at or past the target.
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::SuspendOnGameTime(h, seconds); }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of unscaled (wall) time.
struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::SuspendOnRealTime(h, seconds); }
    void await_resume() const noexcept {}
};

/// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::SuspendOnFrame(h); }
    void await_resume() const noexcept {}
};

/// Resumes on the first later frame on which `condition` holds (checked once a frame).
struct Until {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::SuspendOnCondition(h, std::move(condition)); }
    void await_resume() const noexcept {}
};

}  // namespace engine
