// PhysicsRocksEnviroElement: loose rocks that take the environment's loose-rock look.
#pragma once

#include <vector>

#include "World/Obstacles/EnviroElement.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

/// Every renderer shares the environment's physicRockMaterial.
class PhysicsRocksEnviroElement : public EnviroElement {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> m_rendererArray;

    void SetupElement() override;
};

}  // namespace Tarvo
