// ObstacleTemplates: the templates that obstacle patterns place, built in code, under the names the pattern
// files use.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Object;
}

namespace Tarvo::ObstacleTemplates {

inline constexpr std::string_view kPlankBridge = "Obstacle_PlankBridge";
inline constexpr std::string_view kBreakingBridge = "Obstacle_BreakingBridge";
inline constexpr std::string_view kDropBridge = "Obstacle_DropBridge";
inline constexpr std::string_view kLogBridge = "Obstacle_LogBridge";
inline constexpr std::string_view kRockFall = "Obstacle_RockFall";
inline constexpr std::string_view kMudPit = "Obstacle_MudPit";
inline constexpr std::string_view kWaterPool = "Obstacle_WaterPool";
inline constexpr std::string_view kWaterfall = "Obstacle_Waterfall";
inline constexpr std::string_view kFloatingRocks = "Obstacle_FloatingRocks";
inline constexpr std::string_view kRamp = "Obstacle_Ramp";
inline constexpr std::string_view kIOTrap = "Obstacle_IOTrap";
inline constexpr std::string_view kSplash = "Splash_Water";

/// A bridge of `planks` planks (or log sections) laid from the root towards +x, anchored at the root and at
/// `length` m; with `breakAt` a breaker that cuts it at that plank (−1: lets its far end go) as a car
/// arrives over it.
struct BridgeDef {
    int planks = 12;
    float length = 12.0f;
    bool logs = false;
    std::optional<int> breakAt{};
    /// Degrees of full swing each hinge keeps after the break.
    float angleLimit = 90.0f;
};
void BuildBridge(engine::Object& root, const BridgeDef& def);

/// A rock wedge on the ground's layer: `outline` (convex, local metres) is its collider and, extruded across the
/// road, its look in the environment's rock colour.
void BuildRamp(engine::Object& root, std::vector<glm::vec2> outline);

/// A water volume `size` m wide and deep, its surface at the root's y + size.y / 2 (the root is its centre).
void BuildWaterVolume(engine::Object& root, float width, float depth);

/// Registers every obstacle template, the splash and one waterfall per environment ("Waterfall_<name>").
void RegisterAll();

}  // namespace Tarvo::ObstacleTemplates
