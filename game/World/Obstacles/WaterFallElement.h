// WaterFallElement: waterfalls whose particle systems are swapped for the environment's own.
#pragma once

#include <cstdint>
#include <vector>

#include "World/Obstacles/EnviroElement.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Tarvo {

/// Each system of the list is replaced by an instance of the environment's waterfall2D template (same
/// position, rotation and parent); the list then holds the new systems.
class WaterFallElement : public EnviroElement {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> m_listWaterfall2D;
    /// Parallel to the list: the layers the i-th waterfall's drops splash on. Kept for the templates: the
    /// engine's particles do not collide, so the drops' splash is drawn by the waterfall template itself.
    std::vector<std::uint32_t> layerMasks;

    void SetupElement() override;
};

}  // namespace Tarvo
