/*
 * Both components multiply a fixed turn onto the current local rotation each frame, so the turning
 * speed follows the frame rate.
 */
#include "UI/Animation/Rotate.h"

#include "engine/core/Object.h"

namespace Tarvo {

void Rotate::Update() {
    engine::Transform& t = transform();
    t.SetLocalRotation(t.localRotation() * engine::Transform::Euler(rotateAngle));
}

void RotateMovement::Update() {
    engine::Transform& t = transform();
    t.SetLocalRotation(t.localRotation() * engine::Transform::Euler({0.0f, 0.0f, rotationSpeed}));
}

}  // namespace Tarvo
