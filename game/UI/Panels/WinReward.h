// WinReward: what the two win screens share: the race's amount and title, the podium, the nation's prize, the
// delayed plain collect and the collect's pay-out.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
class Object;
namespace ui {
class UiParticles;
}
}  // namespace engine

namespace Tarvo {

struct GameAssets;
struct GameSettings;
class GameDatas;
class Level;
class PushButton;
struct UnlockableContentScriptable;

/// Amounts are soft currency; times are seconds of game time. The win was recorded before either screen opens,
/// so the counters read here already count it.
class WinReward {
public:
    /// Where the podium sequence raises the podium's view to; it waits this long before ranking the cars, then
    /// this long for the cars to land before the screen shows.
    static constexpr float kPodiumWait = 1.5f;
    static constexpr float kPodiumShowWait = 4.0f;
    /// The pause between a collect's count reaching 0 and the screen closing.
    static constexpr float kCollectClose = 0.4f;

    /// A tournament pays the nation's prize: less for a nation beaten before this win, more for each new one.
    static int TournamentAmount(const GameDatas& datas, const GameSettings& game);
    /// A classic race pays its collected coins, or five diamonds' worth when it collected none.
    static int ClassicAmount(int currencyCount, const GameSettings& game);
    /// "LEVEL n" of the levels done (this win counted), or "<NATION> CUP" in a tournament against a known nation.
    static std::string LevelTitle(const GameDatas& datas, const GameAssets& assets, bool tournament);
    /// The count-down's label `remaining` (1 → 0) of the way through `amount`: the nearest whole number, halves to
    /// even; none (negative) once it ran out.
    static int CountDownValue(float remaining, int amount);

    /// The prize of the nation just raced, once: lastRndOpponentNationIndex is cleared. Returns the item when
    /// the player does not own it yet (a popup hands it over), else nullptr.
    static const UnlockableContentScriptable* TakeNationPrize(GameDatas& datas, const GameAssets& assets);
    /// The item the gauge fills toward: `held` while it is still locked, else a fresh draw; nullptr when every
    /// random item is owned.
    static const UnlockableContentScriptable* GaugeReward(GameDatas& datas, const UnlockableContentScriptable* held);

    /// Podium camera up, a pause, the three leading cars ranked, a pause for them to land, then `show`. Without a
    /// podium (a classic level) it shows at once.
    static engine::Routine PodiumSequence(engine::Ref<Level> level, std::function<void()> show);
    /// Counts `button`'s label down from `amount` to "0" over a second of game time.
    static engine::Routine CountDown(engine::Ref<PushButton> button, int amount);
    /// Shows `button` once `delay` seconds have run in frames where `clicksAllowed` holds.
    static engine::Routine DelayedButton(engine::Ref<engine::Object> button, float delay,
                                         std::function<bool()> clicksAllowed);

    /// The gauge cue's step after a tournament, where no gauge shows: takes the nation's prize and saves, hands
    /// the prize to `showPrize` when the player does not own it yet, then starts on `screen` the plain collect's
    /// delayed appearance (normalCollectBtnDelay, 3 s without a configuration), replacing the one `delay` runs.
    /// False, with nothing done, without the save data.
    static bool TournamentPrizeStep(engine::Component& screen, engine::RoutineHandle& delay,
                                    engine::Ref<PushButton> normalCollect, std::function<bool()> clicksAllowed,
                                    const std::function<void(const UnlockableContentScriptable&)>& showPrize);
    /// A collect: `amount` into the soft currency at once with the "Coin" sound, `particles` playing while
    /// `button` counts down, then the pause before the screen closes.
    static engine::Routine PayOut(engine::Ref<PushButton> button, int amount,
                                  engine::Ref<engine::ui::UiParticles> particles);
};

}  // namespace Tarvo
