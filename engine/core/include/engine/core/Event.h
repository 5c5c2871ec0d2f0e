// Static callback lists for notifications between modules: join, leave, raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

/// Membership of one callback in one Event. Leaves the list when destroyed or reset; movable, not copyable.
/// Safe to outlive its event.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    Subscription(Subscription&& other) noexcept : state_(std::move(other.state_)), id_(other.id_) { other.id_ = 0; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            state_ = std::move(other.state_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Leaves the list now.
    void Reset() {
        if (auto state = state_.lock(); state && id_ != 0) state->Remove(id_);
        state_.reset();
        id_ = 0;
    }
    bool joined() const { return id_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    std::uint64_t id_ = 0;
};

/// A list of callbacks raised together. Raising an empty list does nothing. Joining during a raise takes effect
/// from the next raise; leaving during a raise takes effect at once (a left callback is never called again).
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a callback; it stays until the returned subscription is destroyed or reset.
    [[nodiscard]] Subscription Join(Callback callback) {
        auto id = ++state_->nextId;
        state_->entries.push_back(std::make_unique<Entry>(Entry{id, std::move(callback), true}));
        return Subscription(state_, id);
    }

    /// Calls every joined callback in the order they joined.
    void Raise(Args... args) {
        // Keep the state alive even if a callback destroys the object owning this event.
        auto state = state_;
        ++state->raising;
        const std::size_t count = state->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry* entry = state->entries[i].get();
            if (entry->alive) entry->callback(args...);
        }
        if (--state->raising == 0) state->Compact();
    }

    /// Lets every callback go (their subscriptions read as left). Safe during a raise: none is called after.
    void Clear() {
        for (auto& e : state_->entries) e->alive = false;
        if (state_->raising == 0) state_->Compact();
    }

    std::size_t count() const {
        std::size_t n = 0;
        for (auto& e : state_->entries) n += e->alive ? 1 : 0;
        return n;
    }
    bool empty() const { return count() == 0; }

private:
    struct Entry {
        std::uint64_t id;
        Callback callback;
        bool alive;
    };
    struct State : detail::EventStateBase {
        std::vector<std::unique_ptr<Entry>> entries;
        std::uint64_t nextId = 0;
        int raising = 0;
        void Remove(std::uint64_t id) override {
            for (auto& e : entries) {
                if (e->id == id) e->alive = false;
            }
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
