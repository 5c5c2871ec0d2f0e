// ObstacleLayers: the physics layers the obstacles' templates put their pieces on.
#pragma once

#include <cstdint>

#include "engine/physics/Physics.h"

namespace Tarvo::ObstacleLayers {

/// Bridge planks while they hold: inside the cars' ground mask, so their probes see the "Bridge" tag.
inline constexpr int kBridge = 10;
/// Where broken planks go: outside every ground mask, so cars stop treating falling planks as road, and
/// colliding with the ground only (RegisterAll sets it up): the planks hang and lie in the pit without
/// walling in a car that fell there (hung from the far post, they stopped a car climbing out against them).
inline constexpr int kFallen = 12;
/// The water surface the splash ray looks for.
inline constexpr int kWaterSurface = 4;
/// Triggers (water volumes, breakers, rock releases): ground probes skip this layer.
inline constexpr int kTrigger = engine::Physics::kIgnoreRaycastLayer;

inline constexpr std::uint32_t Mask(int layer) {
    return 1u << layer;
}

}  // namespace Tarvo::ObstacleLayers
