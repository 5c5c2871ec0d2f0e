/*
 * Finds a scene's main light, the first registered one belonging to it, or nullptr. Lights
 * register in OnEnable and leave in OnDisable, and point along their transform's forward axis.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Transform.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

glm::vec3 DirectionalLight::direction() const { return transform().forward(); }

DirectionalLight* DirectionalLight::Main(const Scene& scene) {
    for (DirectionalLight* l : ComponentRegistry<DirectionalLight>::all()) {
        if (&l->scene() == &scene) return l;
    }
    return nullptr;
}

void DirectionalLight::OnEnable() { ComponentRegistry<DirectionalLight>::Add(this); }
void DirectionalLight::OnDisable() { ComponentRegistry<DirectionalLight>::Remove(this); }

}  // namespace engine
