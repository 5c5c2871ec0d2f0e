/*
 * Looks up the environment's loose-rock material and paints the listed renderers with that one
 * instance; with no environment or material they keep their current look.
 */
#include "World/Obstacles/PhysicsRocksEnviroElement.h"

#include "Core/Enviro.h"

namespace Tarvo {

void PhysicsRocksEnviroElement::SetupElement() {
    const Enviro* entry = enviro();
    if (entry == nullptr) return;
    const auto material = FindMaterial(entry->physicRockMaterial);
    if (material == nullptr) return;
    for (const auto& renderer : m_rendererArray) {
        if (renderer) Paint(*renderer, material);
    }
}

}  // namespace Tarvo
