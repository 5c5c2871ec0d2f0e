// GameAssets: the content catalogue: level lists, templates by name, the five unlockable arrays, nations.
#pragma once

#include <string>
#include <vector>

#include "Core/GameSettings.h"
#include "Core/NationInfo.h"
#include "Core/UnlockableContentScriptable.h"

namespace Tarvo {

/// Authored once, never written at run time. Built from plain data (the content loader fills it).
struct GameAssets {
    std::string randomLevel;  // template of every randomly generated level
    std::vector<std::string> shortLevels;  // level templates while cohortLevelSize is 0
    std::vector<std::string> LongLevels;   // level templates while cohortLevelSize is non-zero

    // The order of each item array is part of the save format: save data names an item by its index in its
    // kind's array, so items are only ever appended.
    std::vector<UnlockableContentScriptable> unlockableCarScriptableArray;
    std::vector<UnlockableContentScriptable> unlockableBodyScriptableArray;
    std::vector<UnlockableContentScriptable> unlockableWheelScriptableArray;
    std::vector<UnlockableContentScriptable> unlockableFlagScriptableArray;
    std::vector<UnlockableContentScriptable> unlockableFxScriptableArray;

    std::vector<NationInfo> listNationInfos;  // tournament nations
    /// Flags the player may choose as own nation (sprite names), indexed by the saved selectedNationIndex.
    std::vector<std::string> listNationToSelectSprites;

    /// The active level list, chosen at each call so that it follows cohortLevelSize as soon as it changes.
    const std::vector<std::string>& levels(const GameSettings& game) const {
        return game.cohortLevelSize != 0 ? LongLevels : shortLevels;
    }
};

}  // namespace Tarvo
