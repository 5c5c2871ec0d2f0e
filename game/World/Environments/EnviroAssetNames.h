// EnviroAssetNames: the names under which an environment's templates and materials are registered.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Tarvo::EnviroAssetNames {

/// The five terrain materials in sub-mesh order: road surface, front bevel, back bevel, front slope, front wall.
/// The road and the wall keep the catalogue's first names ("_Top", "_Side").
inline std::array<std::string, 5> Ground(std::string_view enviro) {
    const std::string base = "Mat_Ground_" + std::string(enviro);
    return {base + "_Top", base + "_BevelFront", base + "_BevelBack", base + "_Slope", base + "_Side"};
}
inline std::string Background(std::string_view enviro) { return "Background_" + std::string(enviro); }
inline std::string Mud(std::string_view enviro) { return "Mud_" + std::string(enviro); }
inline std::string Water(std::string_view enviro) { return "Mat_Water_" + std::string(enviro); }
inline std::string Rock(std::string_view enviro) { return "Mat_Rock_" + std::string(enviro); }
/// The loose rocks' look (the rocks' renderers share it).
inline std::string PhysicRock(std::string_view enviro) { return "Physic_Rock_" + std::string(enviro); }
inline std::string Waterfall(std::string_view enviro) { return "Waterfall_" + std::string(enviro); }
/// The looping ambience, a name of the audio library.
inline std::string Ambiance(std::string_view enviro) { return "Ambiance " + std::string(enviro); }

}  // namespace Tarvo::EnviroAssetNames
