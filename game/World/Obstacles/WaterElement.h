// WaterElement: a water volume's look and the splash a car throws where it breaks the surface.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "World/Obstacles/EnviroElement.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo {

/// Lives on the volume's object, whose trigger collider is tagged "Water".
class WaterElement : public EnviroElement {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> m_waterRenderers;
    /// Template of the splash.
    std::string m_waterSplash;
    /// The layers of the water surface that the splash ray looks for.
    std::uint32_t m_waterLayermask = 0;

    /// m: how far the splash ray looks for the surface.
    static constexpr float kSplashReach = 10.0f;

    /// Every surface renderer gets the environment's water material.
    void SetupElement() override;
    /// Where a body entering at `from` breaks the surface: the ray from it towards the volume's position.
    std::optional<engine::RaycastHit> FindSurface(glm::vec2 from) const;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tarvo
