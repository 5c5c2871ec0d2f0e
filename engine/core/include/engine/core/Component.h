// Base of every behaviour attached to a scene object, with the lifecycle the frame loop calls.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Scene;
class Transform;
class Collider;
struct Collision;

/// A component lives on one Object and is owned by it. Lifecycle, in order: Awake (once, when its object is first
/// active), OnEnable, Start (once, before its first physics or frame step), FixedUpdate (every physics step),
/// Update (every frame), LateUpdate (after every object's Update), OnDisable, OnDestroy (once, at the end of the
/// frame in which it or its object was destroyed). Only components that are enabled on an active object receive
/// the step calls and notifications.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables this component (OnEnable / OnDisable when its object is active).
    void SetEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// True from the Destroy request of this component or its object until it is gone.
    bool isDestroying() const { return destroying_; }

    /// Starts a timed sequence owned by this component; it runs at once until its first wait.
    /// Stopped when the component is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Joins `event` for the life of this component (left on destruction).
    template <class... A, class F>
    void Listen(Event<A...>& event, F&& callback) {
        subscriptions_.push_back(event.Join(std::forward<F>(callback)));
    }

    // Physics notifications, delivered after the physics step to enabled components on active objects.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    /// Unique over the process, never reused: lets handles tell a new component from a freed one.
    std::uint64_t serial() const { return serial_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class Scene;

    Object* object_ = nullptr;
    std::uint64_t serial_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledInScene_ = false;  // OnEnable called and OnDisable not yet
    bool destroying_ = false;
    bool destroyed_ = false;       // OnDestroy called
    std::size_t updateSlot_ = SIZE_MAX;
    std::vector<Subscription> subscriptions_;
};

}  // namespace engine
