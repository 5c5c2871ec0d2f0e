// EnviroLooks: the authored look of each environment, one maker per environment, and the helpers they share.
#pragma once

#include <array>
#include <cstdint>

#include "World/Environments/EnviroLook.h"

namespace Tarvo::EnviroLooks {

/// 0xRRGGBB to a colour.
glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f);
/// The five terrain textures from five base tones: each varies a little around its tone; the road gets two soft
/// wheel ruts, the front wall rock strata.
std::array<GroundToneDef, 5> GroundTones(glm::vec4 road, glm::vec4 frontBevel, glm::vec4 backBevel,
                                         glm::vec4 slope, glm::vec4 wall);

EnviroLook Green();
EnviroLook Beach();
EnviroLook Snow();
EnviroLook Lava();
EnviroLook Mars();
EnviroLook RockySea();
EnviroLook Forest();

}  // namespace Tarvo::EnviroLooks
