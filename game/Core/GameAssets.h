// GameAssets: the content catalogue: level lists, templates by name, the five unlockable arrays, nations.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Enviro.h"
#include "Core/GameSettings.h"
#include "Core/NationInfo.h"
#include "Core/UnlockableContentScriptable.h"

namespace Tarvo {

/// Authored once, never written at run time. Built from plain data (the content loader fills it).
struct GameAssets {
    std::string randomLevel;  // template of every randomly generated level
    std::vector<std::string> shortLevels;  // level templates while cohortLevelSize is 0
    std::vector<std::string> LongLevels;   // level templates while cohortLevelSize is non-zero

    // Templates by name.
    std::string baseCarController;  // the player's vehicle
    std::string opponentsPrefab;            // first-generation AI vehicle
    std::string newOpponentsPrefab;         // second-generation AI vehicle
    std::string tournamentOpponentsPrefab;  // tournament AI vehicle
    std::string startLinePrefab;
    std::string checkpointPrefab;
    std::string fakeIdPrefab;  // floating name tag
    std::string podiumPrefab;
    std::string diamondPrefab;
    std::string wheelTrailPrefab;
    std::string checkPointText;  // the checkpoint banner widget

    // The order of each item array is part of the save format: save data names an item by its index in its
    // kind's array, so items are only ever appended.
    std::vector<UnlockableContentScriptable> unlockableCarScriptableArray;
    std::vector<UnlockableContentScriptable> unlockableBodyScriptableArray;
    std::vector<UnlockableContentScriptable> unlockableWheelScriptableArray;
    std::vector<UnlockableContentScriptable> unlockableFlagScriptableArray;
    std::vector<UnlockableContentScriptable> unlockableFxScriptableArray;

    /// Obstacle patterns placed on generated terrain (pattern names).
    std::vector<std::string> obstacles;
    /// The environments, indexed by EnviroType.
    std::vector<Enviro> listEnviroRealist;

    std::vector<NationInfo> listNationInfos;  // tournament nations
    /// Flags the player may choose as own nation (sprite names), indexed by the saved selectedNationIndex.
    std::vector<std::string> listNationToSelectSprites;

    /// The active level list, chosen at each call so that it follows cohortLevelSize as soon as it changes.
    /// `name` is the random level, a level of either list or a nation's level.
    bool HasLevel(std::string_view name) const {
        const auto in = [name](const std::vector<std::string>& list) {
            return std::find(list.begin(), list.end(), name) != list.end();
        };
        return name == randomLevel || in(shortLevels) || in(LongLevels) ||
               std::any_of(listNationInfos.begin(), listNationInfos.end(),
                           [name](const NationInfo& n) { return n.level == name; });
    }
    const std::vector<std::string>& levels(const GameSettings& game) const {
        return game.cohortLevelSize != 0 ? LongLevels : shortLevels;
    }

    /// The kind's item array.
    const std::vector<UnlockableContentScriptable>& Items(UnlockableContentType type) const;
    /// Looks up every nation's `unlockableContent` by name among the items of all kinds, once, after loading.
    void ResolveNationItems();
    /// The nation's prize item, or nullptr when its name resolved to none.
    const UnlockableContentScriptable* NationItem(const NationInfo& nation) const;
};

}  // namespace Tarvo
