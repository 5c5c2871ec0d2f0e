// RockElement: fixed rocks that take the environment's rock colour.
#pragma once

#include <vector>

#include "World/Obstacles/EnviroElement.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

/// Each renderer gets its own copy of the environment's rockMaterial, so one rock can be tinted alone.
class RockElement : public EnviroElement {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> m_meshRendererList;

    void SetupElement() override;
};

}  // namespace Tarvo
