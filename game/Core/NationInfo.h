// NationInfo: one tournament nation.
#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace Tarvo {

struct NationInfo {
    std::string name;
    float zoomLvl = 0.0f;   // tournament map zoom onto the nation
    glm::vec2 zoomOffset{0.0f, 0.0f};
    std::string flagSprite;  // sprite name
    std::string unlockableContent;  // name of the item awarded for beating the nation
    std::string level;  // tournament level template raced against it
};

}  // namespace Tarvo
