// ObstacleLayers: the physics layers the obstacles' templates put their pieces on.
#pragma once

#include <cstdint>

#include "engine/physics/Physics.h"

namespace Tarvo::ObstacleLayers {

/// Bridge planks while they hold: inside the cars' ground mask, so their probes see the "Bridge" tag.
inline constexpr int kBridge = 10;
/// Where broken planks go: outside every ground mask, so cars stop treating falling planks as road.
inline constexpr int kFallen = 0;
/// The water surface the splash ray looks for.
inline constexpr int kWaterSurface = 4;
/// Triggers (water volumes, breakers, rock releases): ground probes skip this layer.
inline constexpr int kTrigger = engine::Physics::kIgnoreRaycastLayer;

inline constexpr std::uint32_t Mask(int layer) { return 1u << layer; }

}  // namespace Tarvo::ObstacleLayers
