// VehicleLayout: the measures every car model and wheel model shares with the vehicle template.
#pragma once

#include <glm/glm.hpp>

namespace Tarvo::VehicleLayout {

/// m: undeformed outer radius of every wheel model (the wheel collider and the tyre's m_outerRadius).
inline constexpr float kWheelRadius = 0.55f;
/// m: where the tyre probes start (the tyre's m_innerRadius): the rubber starts here, the rim lies inside.
inline constexpr float kTireInnerRadius = 0.36f;
/// m, in the chassis frame: the wheel centres that car models leave room for.
inline constexpr glm::vec2 kRearWheel{-1.25f, -0.35f};
inline constexpr glm::vec2 kFrontWheel{1.25f, -0.35f};
/// m: the wheel models sit toward the camera, in front of the body (which spans z -0.5 .. 0.5), so the side a
/// player sees shows whole wheels.
inline constexpr float kWheelNearZ = -0.95f;
inline constexpr float kWheelFarZ = -0.52f;
inline constexpr float kBodyNearZ = -0.5f;
inline constexpr float kBodyFarZ = 0.5f;

}  // namespace Tarvo::VehicleLayout
