// The unlock and progression rules of GameDatas: ownership, equipping, random draws, upgrades and menu badges.
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "Core/GameDatas.h"
#include "Core/UtcClock.h"
#include "World/GameServices.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Tarvo {

namespace {

using Type = UnlockableContentType;

// Cars are left out, so no random draw can give one. FX must stay last, because
// HasShopPurchaseAvailable drops the final entry to leave effects out of its check.
constexpr std::array<Type, 4> kDrawnTypes{Type::BODY, Type::WHEEL, Type::FLAG, Type::FX};

bool IsKnownType(Type type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 4; }

/// The getters and setters read an unknown kind as BODY.
Type Normalized(Type type) { return IsKnownType(type) ? type : Type::BODY; }

bool Contains(const std::vector<int>& list, int index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}

// These claim types need no entry in an owned list, so ownership tests must look at the claim type
// as well as the list.
bool IsOwnedFromTheStart(ClaimType claim) {
    return claim == ClaimType::RV || claim == ClaimType::Included || claim == ClaimType::Complimentary;
}

}  // namespace

// The screens call these alone (an item claimed without equipping it, a paid upgrade), so they save on their own.
void GameDatas::Changed() {
    // Dirty has to be set before the save is requested, since SaveDatas returns at once on clean
    // data. Store, by contrast, only marks the data and leaves the request to its caller.
    m_dirty = true;
    GameServices::Current().Save();
}

const std::vector<UnlockableContentScriptable>& GameDatas::GetUnlockableContentArray(Type type) const {
    return m_assets.Items(type);
}

const std::vector<int>& GameDatas::OwnedList(Type type) const {
    // An unknown kind has become BODY by now and leaves the switch with it for the bodies list.
    switch (Normalized(type)) {
        case Type::WHEEL: return m_savedDatas.unlockedWheels;
        case Type::FLAG: return m_savedDatas.unlockedFlags;
        case Type::FX: return m_savedDatas.unlockedFxs;
        case Type::CAR: return m_savedDatas.unlockedCars;
        case Type::BODY: break;
    }
    return m_savedDatas.unlockedBodies;
}

std::vector<int>& GameDatas::OwnedList(Type type) {
    // std::as_const picks the const overload; without it this function would call itself forever.
    // Casting const away is allowed because this overload runs only on a non-const object.
    return const_cast<std::vector<int>&>(std::as_const(*this).OwnedList(type));
}

const UnlockableContentScriptable* GameDatas::GetUnlockableContent(Type type, int index) const {
    const auto& items = GetUnlockableContentArray(type);
    if (index < 0 || index >= std::ssize(items)) return nullptr;
    // The pointer leads into the catalogue's own array. GetContentIndex relies on that address, so
    // pass the item on by reference or pointer rather than as a copy.
    return &items[static_cast<std::size_t>(index)];
}

const UnlockableContentScriptable* GameDatas::GetCurrentUnlockableContent(Type type) const {
    switch (Normalized(type)) {
        case Type::WHEEL: return GetUnlockableContent(type, m_savedDatas.selectedWheel);
        case Type::FLAG: return GetUnlockableContent(type, m_savedDatas.selectedFlag);
        case Type::FX: return GetUnlockableContent(type, m_savedDatas.selectedFx);
        case Type::CAR: return GetUnlockableContent(type, m_savedDatas.selectedCar);
        case Type::BODY: break;
    }
    return GetUnlockableContent(Type::BODY, m_savedDatas.selectedBody);
}

void GameDatas::SetCurrentUnlockableContent(Type type, int index) {
    // The lookup comes before any store, so a refused index leaves the selection as it was and
    // raises nothing.
    const UnlockableContentScriptable* item = GetUnlockableContent(type, index);
    if (item == nullptr) {
        engine::Log::Debug("Cannot equip item ", index, " of kind ", static_cast<int>(type), ": not in the catalogue");
        return;
    }
    switch (Normalized(type)) {
        case Type::BODY: Store(m_savedDatas.selectedBody, index); break;
        case Type::WHEEL: Store(m_savedDatas.selectedWheel, index); break;
        case Type::FLAG: Store(m_savedDatas.selectedFlag, index); break;
        case Type::FX: Store(m_savedDatas.selectedFx, index); break;
        case Type::CAR: Store(m_savedDatas.selectedCar, index); break;
    }
    // Raised after the store, so a listener that asks for the current item gets the new one.
    // Equipping marks the data dirty but does not request a save.
    onEquipUnlockableContentAction.Raise(*item);
}

void GameDatas::SetCurrentUnlockableContent(const UnlockableContentScriptable& item) {
    // An item that is not in the catalogue gives index -1, which the overload above refuses with
    // its log line.
    SetCurrentUnlockableContent(item.contentType, GetContentIndex(item));
}

int GameDatas::GetContentIndex(const UnlockableContentScriptable& item) const {
    const auto& items = GetUnlockableContentArray(item.contentType);
    // By identity: an item is the catalogue's own record, so its address tells its place.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (&items[i] == &item) return static_cast<int>(i);
    }
    return -1;
}

bool GameDatas::IsContentUnlocked(Type type, int index, ClaimType claimType) const {
    return IsOwnedFromTheStart(claimType) || Contains(OwnedList(type), index);
}

bool GameDatas::IsContentUnlocked(const UnlockableContentScriptable& item) const {
    const int index = GetContentIndex(item);
    return index >= 0 && IsContentUnlocked(item.contentType, index, item.claimType);
}

// The draw rests on this one test: the count and NthLockedShopContentIndex both use it, so a
// position below the count always has a matching item.
bool GameDatas::IsLockedShopItem(Type type, int index) const {
    const UnlockableContentScriptable* item = GetUnlockableContent(type, index);
    return item != nullptr && item->claimType == ClaimType::Shop && !Contains(OwnedList(type), index);
}

int GameDatas::RandomUnlockableContentRemainingCount(Type type) const {
    int count = 0;
    // Counting over the catalogue, rather than subtracting list sizes, keeps duplicate or
    // out-of-range entries in the owned list from changing the result.
    for (int i = 0; i < std::ssize(GetUnlockableContentArray(type)); ++i) count += IsLockedShopItem(type, i) ? 1 : 0;
    return count;
}

bool GameDatas::HasRandomUnlockableContentRemaining() const {
    return std::any_of(kDrawnTypes.begin(), kDrawnTypes.end(),
                       [this](Type type) { return RandomUnlockableContentRemainingCount(type) > 0; });
}

int GameDatas::NthLockedShopContentIndex(Type type, int n) const {
    if (n < 0) return -1;
    // Every item before the target that is not a locked Shop item pushes the target one place further.
    const int size = static_cast<int>(GetUnlockableContentArray(type).size());
    // r is the place where the target would be if all items from i onward were locked Shop items.
    // With four items of which 1 and 3 are locked and n = 1, r starts at 1, item 0 moves it to 2,
    // item 2 moves it to 3, and 3 is returned. With n = 2 it ends at 4, past the array, which
    // gives -1.
    int r = n;
    for (int i = 0; i <= r && i < size; ++i) {
        if (!IsLockedShopItem(type, i)) ++r;
    }
    return r < size ? r : -1;
}

std::pair<const UnlockableContentScriptable*, int> GameDatas::SelectRandomUnlockableContent(Type type,
                                                                                           int remainingCount) {
    // A count passed in saves a second scan but must match the present state: one too low can
    // never reach the last locked items, and one too high may draw a position that does not exist.
    if (remainingCount == 0) remainingCount = RandomUnlockableContentRemainingCount(type);
    if (remainingCount <= 0) {
        engine::Log::Debug("No item of kind ", static_cast<int>(type), " left to draw");
        return {nullptr, -1};
    }
    // The draw serves as a position counted from 0, so the count itself must stay excluded. A
    // position with no item gives a null item and -1, the same answer as when nothing is left.
    const int index = NthLockedShopContentIndex(type, m_random->Range(0, remainingCount));
    return {GetUnlockableContent(type, index), index};
}

const UnlockableContentScriptable* GameDatas::SelectRandomUnlockableContent() {
    std::vector<Type> kinds;
    for (const Type type : kDrawnTypes) {
        if (RandomUnlockableContentRemainingCount(type) > 0) kinds.push_back(type);
    }
    if (kinds.empty()) {
        engine::Log::Debug("No item left to draw");
        return nullptr;
    }
    // The chance is shared between kinds, not items: with one body and nine flags left, that body
    // comes up half the time. Passing 0 makes the next call count the chosen kind itself.
    const Type kind = kinds[static_cast<std::size_t>(m_random->Range(0, static_cast<int>(kinds.size())))];
    return SelectRandomUnlockableContent(kind, 0).first;
}

const UnlockableContentScriptable* GameDatas::UnlockRandomUnlockableContent(Type type, int remainingCount) {
    const auto [item, index] = SelectRandomUnlockableContent(type, remainingCount);
    // The drawn item is added to the owned list but not equipped.
    if (item != nullptr) UnlockContent(type, index);
    return item;
}

bool GameDatas::UnlockContent(Type type, int index) {
    // Unknown kinds are refused here because OwnedList would read them as BODY and the index would
    // land among the bodies.
    if (!IsKnownType(type)) return false;
    std::vector<int>& owned = OwnedList(type);
    // This check keeps an index from being added twice, and a repeated unlock requests no save.
    // The index is not compared with the catalogue here, so callers pass a valid one.
    if (Contains(owned, index)) return false;
    owned.push_back(index);
    Changed();
    return true;
}

bool GameDatas::UnlockContent(const UnlockableContentScriptable& item) {
    const int index = GetContentIndex(item);
    return index >= 0 && UnlockContent(item.contentType, index);
}

void GameDatas::UpgradeCars(int index) {
    if (index < 0 || index >= std::ssize(m_savedDatas.carLevels)) {
        engine::Log::Debug("Cannot upgrade car ", index, ": no such car");
        return;
    }
    // No upper limit applies here; FitToCatalogue clamps levels to carUpgradeCount at the next
    // load. The event follows the change, so listeners read the new level.
    ++m_savedDatas.carLevels[static_cast<std::size_t>(index)];
    Changed();
    onCarUpgraded.Raise(index);
}

bool GameDatas::HasTournamentAvailable() const {
    // Timestamps wrap like the unsigned 32-bit values they are; their difference is read as signed.
    const auto remaining =
        static_cast<std::int32_t>(m_savedDatas.tournamentCooldownRemainingTime - UtcClock::NowTimestamp());
    // A cooldown end of 10 with the clock at 4294967290 leaves 16 seconds, although the end is the
    // smaller number. This holds while the two times are less than 2^31 seconds apart.
    return m_savedDatas.tournamentIsUnlocked && remaining <= 0;
}

bool GameDatas::HasShopPurchaseAvailable() const {
    // The balance is compared in full: read as a signed 32-bit value, a balance above 2^31 - 1 would look negative.
    const GameSettings& game = m_config.game;
    const std::uint64_t balance = m_savedDatas.softCurrency;
    // Stopping one short of the end leaves effects out, so a shop with only effects left does not
    // light the badge at the classic price.
    const bool somethingLeft = std::any_of(kDrawnTypes.begin(), kDrawnTypes.end() - 1, [this](Type type) {
        return RandomUnlockableContentRemainingCount(type) > 0;
    });
    if (std::cmp_greater_equal(balance, game.classicBuyPrice) && somethingLeft) return true;
    // Reached when the classic price is too high or nothing is left to draw. The lower test then
    // asks for the first-purchase price; owned lists of 1, 3 and 2 entries still qualify, because
    // one of them holds a single item.
    if (std::cmp_less(balance, game.firstBuyPrice)) return false;
    // The first-purchase price applies while bodies, wheels or flags still hold only their starting item.
    return !(m_savedDatas.unlockedBodies.size() > 1 && m_savedDatas.unlockedWheels.size() > 1 &&
             m_savedDatas.unlockedFlags.size() > 1);
}

bool GameDatas::HasGaragePurchaseAvailable() const {
    const GameSettings& game = m_config.game;
    const auto& cars = m_assets.unlockableCarScriptableArray;
    // The largest value stands for no offer so far. A locked car at 500, an upgrade at 200 and a
    // balance of 300 give 200 as the cheapest, and the badge shows.
    std::int64_t cheapest = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < std::ssize(cars); ++i) {
        // Owned as the garage tells it: a car owned by its claim type offers upgrades, never a purchase.
        const UnlockableContentScriptable& car = cars[static_cast<std::size_t>(i)];
        if (!IsContentUnlocked(Type::CAR, i, car.claimType)) {
            cheapest = std::min<std::int64_t>(cheapest, car.carPrice);
            continue;
        }
        // A car beyond the end of carLevels counts as level 0 and is offered its first upgrade.
        const int level = i < std::ssize(m_savedDatas.carLevels) ? m_savedDatas.carLevels[static_cast<std::size_t>(i)] : 0;
        // Both limits are needed, as the price list may be shorter than the upgrade count: with 5
        // upgrades but 3 prices, a car at level 3 has no offer. The current level is the index of
        // the next upgrade's price.
        if (level >= 0 && level < game.carUpgradeCount && level < std::ssize(game.upgradePricesArray)) {
            cheapest = std::min<std::int64_t>(cheapest, game.upgradePricesArray[static_cast<std::size_t>(level)]);
        }
    }
    if (cheapest == std::numeric_limits<std::int64_t>::max()) return false;  // nothing on offer
    return std::cmp_less_equal(cheapest, m_savedDatas.softCurrency);
}

GameDatas::RankUnlock GameDatas::NextRankUnlock() const {
    const GameSettings& game = m_config.game;
    // When both ranks are reached, only the garage is reported. Nothing is changed here, so the
    // tournament follows once the caller has set garageIsUnlocked; until then the answer stays the
    // same.
    if (!m_savedDatas.garageIsUnlocked && std::cmp_greater_equal(m_savedDatas.playerRank, game.rankToUnlockGarage)) {
        return RankUnlock::Garage;
    }
    if (!m_savedDatas.tournamentIsUnlocked &&
        std::cmp_greater_equal(m_savedDatas.playerRank, game.rankToUnlockTournament)) {
        return RankUnlock::Tournament;
    }
    return RankUnlock::None;
}

}  // namespace Tarvo
