// NationInfo: one tournament nation.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "Core/UnlockableContentType.h"

namespace Tarvo {

struct NationInfo {
    std::string name;
    float zoomLvl = 0.0f;   // tournament map zoom onto the nation
    glm::vec2 zoomOffset{0.0f, 0.0f};
    std::string flagSprite;  // sprite name
    std::string unlockableContent;  // name of the item awarded for beating the nation
    std::string level;  // tournament level template raced against it
    /// The prize item resolved from `unlockableContent` when the catalogue loads (GameAssets::ResolveNationItems):
    /// its kind and its index in that kind's array; -1 when no item has that name.
    UnlockableContentType itemType = UnlockableContentType::BODY;
    int itemIndex = -1;
};

}  // namespace Tarvo
