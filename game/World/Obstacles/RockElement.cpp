/*
 * Finds the environment's rock material and paints a separate copy onto each listed renderer,
 * leaving them unchanged when the environment or material is missing.
 */
#include "World/Obstacles/RockElement.h"

#include "Core/Enviro.h"
#include "engine/render/Material.h"

namespace Tarvo {

void RockElement::SetupElement() {
    const Enviro* entry = enviro();
    if (entry == nullptr) return;
    const auto material = FindMaterial(entry->rockMaterial);
    if (material == nullptr) return;
    for (const auto& renderer : m_meshRendererList) {
        if (renderer) Paint(*renderer, std::make_shared<engine::Material>(*material));
    }
}

}  // namespace Tarvo
