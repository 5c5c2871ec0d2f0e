/*
 * Links a component to its object and scene: enabling, waking and routines all go through the
 * scene reached from object_. The component must therefore be attached by Object::Attach, which
 * sets that pointer, before these methods are called.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

Scene& Component::scene() const { return object_->scene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Under an inactive object only the flag changes; Object::UpdateActivation hands its
    // components to the scene once the object becomes active.
    if (!object_->activeInHierarchy()) return;
    if (enabled) {
        scene().Activate(*this);
    } else {
        scene().Deactivate(*this);
    }
}

bool Component::isActiveAndEnabled() const { return enabledInScene_; }

RoutineHandle Component::StartRoutine(Routine routine) {
    // A refused start returns an empty handle, and the routine's body does not run at all.
    if (!enabled_ || !object_->activeInHierarchy() || destroying_) {
        Log::Warning("Routine not started: ", object_->name(), " is inactive");
        return {};
    }
    return scene().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { scene().routines().Stop(handle); }

void Component::StopAllRoutines() { scene().routines().StopAll(this); }

namespace detail {
const Object& ObjectOf(const Component& component) { return component.object(); }
std::uint64_t SerialOf(const Component& component) { return component.serial(); }
}  // namespace detail

}  // namespace engine
