// FixtureCatalogue: a small catalogue and configuration for the game's tests and benchmarks.
#pragma once

#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Vehicle/Models/VehicleContent.h"

namespace Tarvo::Fixtures {

inline UnlockableContentScriptable Item(const char* name, UnlockableContentType type, ClaimType claim) {
    UnlockableContentScriptable item;
    item.name = name;
    item.contentType = type;
    item.claimType = claim;
    item.contentToLoad = name;
    return item;
}

inline UnlockableContentScriptable Car(const char* name, ClaimType claim, int price) {
    UnlockableContentScriptable car = Item(name, UnlockableContentType::CAR, claim);
    car.carPrice = price;
    car.carDatas.listCarStats = {CarStats{100.0f, 200.0f, 8.0f, {1.0f, 2.0f}}, CarStats{200.0f, 300.0f, 12.0f, {3.0f, 6.0f}}};
    return car;
}

/// Three cars (the first included), bodies [A Shop, B Shop, C Tournament, D Shop], wheels with an RV item,
/// flags with a Mission item, two effects.
inline GameAssets Catalogue() {
    using T = UnlockableContentType;
    using C = ClaimType;
    GameAssets assets;
    assets.shortLevels = {"Level_Short_0", "Level_Short_1"};
    assets.LongLevels = {"Level_Long_0", "Level_Long_1", "Level_Long_2"};
    assets.unlockableCarScriptableArray = {Car("Jeep", C::Included, 0), Car("Buggy", C::Shop, 1000),
                                           Car("Monster", C::Shop, 5000)};
    assets.unlockableBodyScriptableArray = {Item("A", T::BODY, C::Shop), Item("B", T::BODY, C::Shop),
                                            Item("C", T::BODY, C::Tournament), Item("D", T::BODY, C::Shop)};
    assets.unlockableWheelScriptableArray = {Item("W0", T::WHEEL, C::Shop), Item("W1", T::WHEEL, C::Shop),
                                             Item("W2", T::WHEEL, C::RV)};
    assets.unlockableFlagScriptableArray = {Item("F0", T::FLAG, C::Shop), Item("F1", T::FLAG, C::Shop),
                                            Item("F2", T::FLAG, C::Mission)};
    assets.unlockableFxScriptableArray = {Item("X0", T::FX, C::Shop), Item("X1", T::FX, C::Shop)};
    return assets;
}

inline void Configure(GameConfig& config) {
    config.game.firstBuyPrice = 100;
    config.game.classicBuyPrice = 500;
    config.game.carUpgradeCount = 2;
    config.game.upgradePricesArray = {200, 400};
}

/// Points the catalogue's items at the models and paints RegisterVehicleContent() made, cycling through them, so
/// a car built from this catalogue looks and weighs like a real one.
inline void UseRegisteredModels(GameAssets& assets) {
    const auto point = [](std::vector<UnlockableContentScriptable>& items, const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < items.size(); ++i) items[i].contentToLoad = names[i % names.size()];
    };
    point(assets.unlockableBodyScriptableArray, BodyPaintNames());
    point(assets.unlockableCarScriptableArray, CarModelNames());
    point(assets.unlockableWheelScriptableArray, WheelModelNames());
    point(assets.unlockableFlagScriptableArray, FlagModelNames());
}

}  // namespace Tarvo::Fixtures
