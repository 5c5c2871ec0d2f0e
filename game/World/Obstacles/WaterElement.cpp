/*
 * Paints the water renderers with the environment's material, and spawns a splash when a player or
 * enemy collider enters the trigger. The entry point comes from a ray query, and no splash appears
 * if that ray misses.
 */
#include "World/Obstacles/WaterElement.h"

#include <glm/gtx/quaternion.hpp>

#include "Core/Enviro.h"
#include "World/ColliderTag.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace Tarvo {

void WaterElement::SetupElement() {
    const Enviro* entry = enviro();
    if (entry == nullptr) return;
    const auto material = FindMaterial(entry->waterMaterial);
    if (material == nullptr) return;
    for (const auto& renderer : m_waterRenderers) {
        if (renderer) Paint(*renderer, material);
    }
}

std::optional<engine::RaycastHit> WaterElement::FindSurface(glm::vec2 from) const {
    // The direction is the plain difference: the query normalises it, the reach stays 10.
    const glm::vec2 towards = glm::vec2(transform().position()) - from;
    return engine::PhysicsWorld::Of(scene()).Raycast(from, towards, kSplashReach, m_waterLayermask);
}

void WaterElement::OnTriggerEnter(engine::Collider& other) {
    if (!HasTag(other, "Player") && !HasTag(other, "Enemy")) return;
    const glm::vec3 from = other.object().transform().position();
    const auto hit = FindSurface(glm::vec2(from));
    if (!hit) return;
    // Turns the splash's +z axis onto the surface normal: a normal of (0, 1) makes it point
    // straight up.
    const glm::quat facing = glm::rotation(glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(hit->normal, 0.0f));
    // The hit is 2D, so the depth is taken from the entering object.
    scene().Instantiate(m_waterSplash, {hit->point, from.z}, facing);
}

}  // namespace Tarvo
