// Project-wide physics settings and queries: 32 named layers, the layer collision matrix, ray casts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"

namespace engine {

/// Layers are an object's `layer()` (0..31); a mask has bit n set for layer n. Built-in names: 0 "Default",
/// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", 9 "Terrain". The collision matrix is symmetric
/// and starts with every pair colliding; it applies to solid contacts and to triggers, not to ray casts.
class Physics {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kTerrainLayer = 9;
    /// Every layer but "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr std::uint32_t kAllLayers = ~0u;

    /// The name of a layer, "" when unnamed or out of range.
    static const std::string& LayerName(int layer);
    /// Names a layer (the built-in names can be changed too).
    static void SetLayerName(int layer, std::string name);
    /// The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    /// Mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);

    /// Whether colliders on layers a and b touch (both orders at once). Existing contacts between them are
    /// re-checked on the next step.
    static void SetLayerCollision(int a, int b, bool collide);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// The layers that layer `layer` collides with.
    static std::uint32_t GetLayerCollisionMask(int layer);
    /// Every pair collides again, and the layer names are the built-in ones (tests start from here).
    static void ResetSettings();
    /// Increases on every change of the collision matrix.
    static std::uint32_t collisionMatrixVersion();

    /// Index of the highest set bit of `mask`, -1 for 0.
    static int LayerFromLayermask(std::uint32_t mask);

    /// PhysicsWorld::Raycast in Scene::Current(); nothing when there is no scene.
    static std::optional<RaycastHit> Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                             std::uint32_t layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
