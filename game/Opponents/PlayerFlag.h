// PlayerFlag: the flag that stands for the player on the menu's nameplate, the settings and the world ranking.
#pragma once

#include <string>

namespace Tarvo {

struct GameAssets;

class PlayerFlag {
public:
    /// The nation whose flag a player who never chose one carries.
    static constexpr int kDefaultNation = 7;

    /// The selectable flag of `selectedNationIndex`; for -1 the default nation's flag; empty for an index the
    /// catalogue does not hold.
    static std::string Sprite(const GameAssets& assets, int selectedNationIndex);
};

}  // namespace Tarvo
