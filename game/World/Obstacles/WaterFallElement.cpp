/*
 * Swaps the listed waterfall systems for the environment's, when it has an entry.
 */
#include "World/Obstacles/WaterFallElement.h"

#include "Core/Enviro.h"

namespace Tarvo {

void WaterFallElement::SetupElement() {
    if (const Enviro* entry = enviro()) ReplaceSystems(m_listWaterfall2D, entry->waterfall2D);
}

}  // namespace Tarvo
