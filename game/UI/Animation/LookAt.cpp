/*
 * Turns its object late in each frame so that its forward axis points away from the main camera.
 */
#include "UI/Animation/LookAt.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace Tarvo {

void LookAt::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main(scene());
    if (camera == nullptr) return;
    engine::Transform& t = transform();
    const glm::vec3 away = t.position() - camera->transform().position();
    // Within 1e-6 units of the camera there is no usable direction, so the rotation stays.
    if (glm::dot(away, away) < 1e-12f) return;
    t.SetRotation(glm::quatLookAtLH(glm::normalize(away), camera->transform().up()));
}

}  // namespace Tarvo
