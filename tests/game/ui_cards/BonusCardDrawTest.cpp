// The bonus cards' draw: which card holds what, by prize, with and without an item left, shuffled or plain.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Core/GameSettings.h"
#include "Core/UnlockableContentScriptable.h"
#include "UI/Panels/BonusCardDraw.h"
#include "engine/core/Random.h"

namespace Tarvo {
namespace {

using Type = BonusCard::ECardRewardType;
using Rewards = std::array<BonusCardDraw::Reward, 3>;

// Different and both above zero, so an amount alone tells which list it came from.
constexpr int kSmall = 10;
constexpr int kBig = 500;

/// One value per array, so each amount says which it is.
GameSettings Game(float itemRate, float bestRate) {
    // A rate of 0 or 1 settles its roll whatever the random numbers are, which is how the cases
    // below choose the prize.
    GameSettings game;
    game.bonusCardItemDropRate = itemRate;
    game.bonusCardGemBestGemDropRate = bestRate;
    game.bonusCardGemSmallRewardAvailableArray = {kSmall};
    game.bonusCardGemBigRewardAvailableArray = {kBig};
    return game;
}

/// "I" item, "B" big, "S" small, by card.
std::string Roles(const Rewards& rewards) {
    std::string roles;
    // The type is tested before the amount, so an item card is 'I' whatever its gemValue; gems
    // other than 500 count as small.
    for (const auto& r : rewards) roles += r.type == Type::ITEM ? 'I' : r.gemValue == kBig ? 'B' : 'S';
    return roles;
}

TEST(BonusCardDraw, EachPrizeGivesThePickedCardItsShareAndTheOthersTheRest) {
    UnlockableContentScriptable item;
    // One row per prize, with and without an item left. When none is left, a big amount takes the
    // item's place: {I, B, S} becomes {B, B, S}, and the third prize {S, B, I} becomes {S, B, B}.
    struct Case {
        const char* prize;
        float itemRate, bestRate;
        bool withItem;
        char picked;
        // A multiset, because the order of the two other cards is free while duplicates such as
        // two 'B' must still be counted.
        std::multiset<char> others;
    };
    const Case cases[] = {
        {"first", 1.0f, 0.5f, true, 'I', {'B', 'S'}},
        {"first, nothing left", 1.0f, 0.5f, false, 'B', {'B', 'S'}},
        {"second", 0.0f, 1.0f, true, 'B', {'S', 'I'}},
        {"second, nothing left", 0.0f, 1.0f, false, 'B', {'S', 'B'}},
        {"third", 0.0f, 0.0f, true, 'S', {'B', 'I'}},
        {"third, nothing left", 0.0f, 0.0f, false, 'S', {'B', 'B'}},
    };
    engine::Random random(3);
    for (const Case& c : cases) {
        // Each prize is tried with every card picked, so the result cannot depend on the card's
        // position.
        for (int picked = 0; picked < 3; ++picked) {
            const BonusCardDraw::Stakes stakes{c.withItem ? &item : nullptr, false, 0, 0};
            const std::string roles = Roles(BonusCardDraw::Assign(picked, stakes, Game(c.itemRate, c.bestRate), random));
            EXPECT_EQ(roles[static_cast<std::size_t>(picked)], c.picked) << c.prize << " picked " << picked;
            std::multiset<char> others;
            for (int i = 0; i < 3; ++i) {
                if (i != picked) others.insert(roles[static_cast<std::size_t>(i)]);
            }
            EXPECT_EQ(others, c.others) << c.prize << " picked " << picked << ": " << roles;
        }
    }
}

TEST(BonusCardDraw, WithNothingLeftToUnlockNoCardEverHoldsAnItem) {
    engine::Random random(11);
    const GameSettings game = Game(0.1f, 0.5f);
    // At an item rate of 0.1, about 50 of the 500 rounds would win the item if there were one, so
    // the fallback to gems is reached many times.
    for (int n = 0; n < 500; ++n) {
        for (const auto& r : BonusCardDraw::Assign(n % 3, {nullptr, false, 0, 0}, game, random)) {
            EXPECT_EQ(r.type, Type::GEMS);
            EXPECT_EQ(r.item, nullptr);
            EXPECT_GT(r.gemValue, 0);
        }
    }
}

// Shuffled, the stakes shown before the pick are what the cards hold; plain, every amount is drawn afresh.
TEST(BonusCardDraw, ShuffledAmountsAreTheShowingsOwnPlainOnesAreDrawnPerCard) {
    GameSettings game = Game(0.0f, 0.0f);  // third prize: two big amounts in every showing
    game.bonusCardGemBigRewardAvailableArray = {250, 300, 400, 500};
    game.bonusCardGemSmallRewardAvailableArray = {50, 75, 100, 150};
    engine::Random random(5);
    bool plainDiffered = false;
    for (int n = 0; n < 200; ++n) {
        const Rewards shuffled = BonusCardDraw::Assign(n % 3, {nullptr, true, 75, 400}, game, random);
        // Both lists hold four amounts, yet no card may show 250 or 100, say: just the 75 and 400
        // passed in as stakes.
        for (const auto& r : shuffled) EXPECT_TRUE(r.gemValue == 75 || r.gemValue == 400) << r.gemValue;
        const Rewards plain = BonusCardDraw::Assign(n % 3, {nullptr, false, 0, 0}, game, random);
        std::set<int> bigs;
        for (const auto& r : plain) {
            // 250 is the lowest big amount and 150 the highest small one, so this picks out the
            // two big cards. The set grows past one entry when their amounts differ.
            if (r.gemValue >= 250) bigs.insert(r.gemValue);
        }
        // Two cards may draw the same amount in a round by chance, so one differing round out of
        // the 200 is enough.
        plainDiffered = plainDiffered || bigs.size() > 1;
    }
    EXPECT_TRUE(plainDiffered) << "in plain mode each card draws its own amount";
}

TEST(BonusCardDraw, AnEmptyAmountListGivesZero) {
    engine::Random random(1);
    // An empty list has no entry to index, so the result is 0 rather than an out-of-range read; a
    // single entry is returned whatever the draw.
    EXPECT_EQ(BonusCardDraw::RandomEntry({}, random), 0);
    EXPECT_EQ(BonusCardDraw::RandomEntry({7}, random), 7);
}

}  // namespace
}  // namespace Tarvo
