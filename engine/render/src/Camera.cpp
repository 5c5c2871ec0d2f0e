#include "engine/render/Camera.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

glm::mat4 Camera::ViewMatrix() const {
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // Left-handed: view +z is forward, so +x stays right on screen with +y up.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToScreen(glm::vec3 world, glm::vec2 viewport) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(viewport.x / viewport.y) * view;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc * 0.5f + 0.5f) * viewport, view.z};
}

bool Camera::SeesBall(glm::vec3 centre, float radius, float aspect) const {
    const glm::vec3 v = glm::vec3(ViewMatrix() * glm::vec4(centre, 1.0f));
    if (v.z + radius < nearClip || v.z - radius > farClip) return false;
    // Each side plane passes through the eye; the ball is out when its centre lies further than `radius` past one.
    const float tanY = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float tanX = tanY * aspect;
    const auto within = [&](float across, float tangent) {
        return std::fabs(across) - v.z * tangent <= radius * std::sqrt(1.0f + tangent * tangent);
    };
    return within(v.x, tanX) && within(v.y, tanY);
}

Camera* Camera::Main(const Scene& scene) {
    for (Camera* c : ComponentRegistry<Camera>::all()) {
        if (&c->scene() == &scene && c->targetTexture == nullptr) return c;
    }
    return nullptr;
}

void Camera::OnEnable() { ComponentRegistry<Camera>::Add(this); }
void Camera::OnDisable() { ComponentRegistry<Camera>::Remove(this); }

}  // namespace engine
