/*
 * Default behaviour for a car whose subclass overrides nothing: stopping clears the throttle flag
 * and freezes the chassis body if there is one, and the position prefers that body.
 */
#include "World/Vehicle.h"

#include "engine/core/Object.h"

namespace Tarvo {

void Vehicle::Init(const UnlockableContentScriptable* /*car*/, const UnlockableContentScriptable* /*body*/,
                   const UnlockableContentScriptable* /*wheel*/, const UnlockableContentScriptable* /*flag*/) {}

void Vehicle::StopCar() {
    isMoving = false;
    if (auto* body = rigidBody.get()) body->SetFreezeAll(true);
}

glm::vec3 Vehicle::position() const {
    if (auto* body = rigidBody.get()) return body->transform().position();
    return transform().position();
}

}  // namespace Tarvo
