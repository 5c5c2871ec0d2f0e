/*
 * Deals the three rewards once the picked position is known, so which card the player taps has no
 * bearing on the odds. One or two rolls fix the prize of the picked card, and the other two cards
 * get what is left of the set. Positions are struck off a list as they are filled, so no card is
 * dealt twice.
 */
#include "UI/Panels/BonusCardDraw.h"

#include <algorithm>

#include "Core/GameSettings.h"
#include "engine/core/Random.h"

namespace Tarvo {

int BonusCardDraw::RandomEntry(const std::vector<int>& values, engine::Random& random) {
    if (values.empty()) return 0;
    return values[static_cast<std::size_t>(random.Range(0, static_cast<int>(values.size())))];
}

std::array<BonusCardDraw::Reward, 3> BonusCardDraw::Assign(int picked, const Stakes& stakes, const GameSettings& game,
                                                           engine::Random& random) {
    using Type = BonusCard::ECardRewardType;
    const auto big = [&] {
        return Reward{Type::GEMS,
                      stakes.shuffled ? stakes.bigGemValue : RandomEntry(game.bonusCardGemBigRewardAvailableArray, random),
                      nullptr};
    };
    const auto small = [&] {
        return Reward{Type::GEMS,
                      stakes.shuffled ? stakes.smallGemValue
                                      : RandomEntry(game.bonusCardGemSmallRewardAvailableArray, random),
                      nullptr};
    };
    const auto itemOrBig = [&] { return stakes.item != nullptr ? Reward{Type::ITEM, 0, stakes.item} : big(); };
    // Takes a random card out of the ones still to fill.
    std::vector<int> left{0, 1, 2};
    // `index` must still be in the list, as erasing the end iterator is undefined; the clamp on
    // `picked` ensures this for the first call.
    const auto take = [&](int index) { left.erase(std::find(left.begin(), left.end(), index)); };
    const auto takeRandom = [&] {
        const int index = left[static_cast<std::size_t>(random.Range(0, static_cast<int>(left.size())))];
        take(index);
        return index;
    };

    picked = std::clamp(picked, 0, 2);
    std::array<Reward, 3> rewards{};
    take(picked);
    if (random.Value() <= game.bonusCardItemDropRate) {
        rewards[static_cast<std::size_t>(picked)] = itemOrBig();
        // `takeRandom` has to run before `left.front()` is read, which then names the one position
        // remaining.
        rewards[static_cast<std::size_t>(takeRandom())] = big();
        rewards[static_cast<std::size_t>(left.front())] = small();
        return rewards;
    }
    // With card 1 picked and this roll a success, card 1 gets a big amount, card 0 or 2 a small
    // one, and the last the item.
    const bool second = random.Value() <= game.bonusCardGemBestGemDropRate;
    rewards[static_cast<std::size_t>(picked)] = second ? big() : small();
    rewards[static_cast<std::size_t>(takeRandom())] = second ? small() : big();
    rewards[static_cast<std::size_t>(left.front())] = itemOrBig();
    return rewards;
}

}  // namespace Tarvo
