// Enviro: one environment's look and sound: backgrounds, materials, decoration and ambience, by asset name.
#pragma once

#include <string>
#include <vector>

#include "Core/EnviroType.h"

namespace Tarvo {

struct Enviro {
    EnviroType enviroType = EnviroType::Green;
    std::string backgroundGO;  // parallax background template
    std::string mudGO;         // mud template
    std::string waterMaterial;
    std::string rockMaterial;
    std::vector<std::string> listTrees;      // decoration templates
    std::vector<std::string> listMaterials;  // terrain materials
    std::string physicRockMaterial;  // physics material of loose rocks
    std::string psDust;       // dust particle template
    std::string waterfall2D;  // waterfall template
    std::string ambianceName;  // ambience sound, a name of the audio library
};

}  // namespace Tarvo
