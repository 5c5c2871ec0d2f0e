// BonusCardDraw: what each of the three bonus cards holds once the player picks one.
#pragma once

#include <array>
#include <vector>

#include "UI/Panels/BonusCard.h"

namespace engine {
class Random;
}

namespace Tarvo {

struct GameSettings;
struct UnlockableContentScriptable;

/// The draw is made when the player picks: a first prize (the item, when one remains, else a big amount) with
/// the item drop rate, else a second prize (a big amount) or a third (a small one); the other cards share the
/// rest, the last one holding the item when there is one.
class BonusCardDraw {
public:
    struct Reward {
        BonusCard::ECardRewardType type = BonusCard::ECardRewardType::GEMS;
        int gemValue = 0;
        const UnlockableContentScriptable* item = nullptr;
    };
    /// The item at stake (none: nothing left to unlock) and, in shuffled mode, the one big and one small amount
    /// every card of the showing holds; in plain mode each amount is drawn afresh from the configuration.
    struct Stakes {
        const UnlockableContentScriptable* item = nullptr;
        bool shuffled = false;
        int smallGemValue = 0;
        int bigGemValue = 0;
    };

    /// The three cards' rewards, by position, when card `picked` (0..2) is picked.
    static std::array<Reward, 3> Assign(int picked, const Stakes& stakes, const GameSettings& game,
                                        engine::Random& random);
    /// A random entry of `values`; 0 for none.
    static int RandomEntry(const std::vector<int>& values, engine::Random& random);
};

}  // namespace Tarvo
