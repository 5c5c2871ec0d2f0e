/*
 * Finds catalogue items by kind and links each nation to its prize. The link is stored as a kind
 * and an index, which NationItem turns back into a pointer.
 */
#include "Core/GameAssets.h"

#include <array>

namespace Tarvo {

const std::vector<UnlockableContentScriptable>& GameAssets::Items(UnlockableContentType type) const {
    switch (type) {
        case UnlockableContentType::WHEEL: return unlockableWheelScriptableArray;
        case UnlockableContentType::FLAG: return unlockableFlagScriptableArray;
        case UnlockableContentType::FX: return unlockableFxScriptableArray;
        case UnlockableContentType::CAR: return unlockableCarScriptableArray;
        case UnlockableContentType::BODY: break;
    }
    // An unknown kind reads as BODY, as everywhere else.
    return unlockableBodyScriptableArray;
}

// The first match wins, searching bodies, wheels, flags, effects, then cars: a name shared by a
// body and a car gives the body. A name without a match leaves -1.
void GameAssets::ResolveNationItems() {
    using Type = UnlockableContentType;
    constexpr std::array<Type, 5> kinds{Type::BODY, Type::WHEEL, Type::FLAG, Type::FX, Type::CAR};
    for (NationInfo& nation : listNationInfos) {
        nation.itemIndex = -1;
        for (Type kind : kinds) {
            const auto& items = Items(kind);
            for (std::size_t i = 0; i < items.size() && nation.itemIndex < 0; ++i) {
                if (items[i].name != nation.unlockableContent) continue;
                nation.itemType = kind;
                nation.itemIndex = static_cast<int>(i);
            }
        }
    }
}

// The pointer refers into the catalogue's array and holds only while that array is unchanged.
const UnlockableContentScriptable* GameAssets::NationItem(const NationInfo& nation) const {
    const auto& items = Items(nation.itemType);
    if (nation.itemIndex < 0 || static_cast<std::size_t>(nation.itemIndex) >= items.size()) return nullptr;
    return &items[static_cast<std::size_t>(nation.itemIndex)];
}

}  // namespace Tarvo
