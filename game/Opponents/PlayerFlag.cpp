/*
 * Looks up a flag's sprite name by index, with bounds checks that give an empty name.
 */
#include "Opponents/PlayerFlag.h"

#include "Core/GameAssets.h"

namespace Tarvo {

std::string PlayerFlag::Sprite(const GameAssets& assets, int selectedNationIndex) {
    // -1 reads the nation list, other indices the selectable flags, so 7 may mean different flags
    // in each.
    if (selectedNationIndex == -1) {
        const auto nation = static_cast<std::size_t>(kDefaultNation);
        return nation < assets.listNationInfos.size() ? assets.listNationInfos[nation].flagSprite : std::string{};
    }
    const auto& flags = assets.listNationToSelectSprites;
    if (selectedNationIndex < 0 || static_cast<std::size_t>(selectedNationIndex) >= flags.size()) return {};
    return flags[static_cast<std::size_t>(selectedNationIndex)];
}

}  // namespace Tarvo
