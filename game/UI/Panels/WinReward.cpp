/*
 * Holds the win screen's rules for amounts, titles and prizes, and the timed steps that play them
 * out. WinPanel asks for the figures while it shows, runs the prize step from its animation and
 * awaits PayOut after a click. The tournament functions share the drawn nation's index in
 * GameDatas; TakeNationPrize resets it, so the amount and the title have to be read before the
 * prize is taken.
 */
#include "UI/Panels/WinReward.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "Core/ApplicationManager.h"
#include "Core/GameAssets.h"
#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "UI/Panels/GamePanel.h"
#include "UI/PushButton.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "World/Podium.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Rounding.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo {

namespace {

/// A draw that keeps answering owned items must not hang the screen.
constexpr int kMaxDraws = 64;

const NationInfo* RacedNation(const GameDatas& datas, const GameAssets& assets) {
    const int n = datas.lastRndOpponentNationIndex();
    // An index of -1, left by a spent draw, and one past the end of the list both give null.
    if (n < 0 || static_cast<std::size_t>(n) >= assets.listNationInfos.size()) return nullptr;
    return &assets.listNationInfos[static_cast<std::size_t>(n)];
}

const UnlockableContentScriptable* ItemNamed(const GameDatas& datas, const std::string& name) {
    // Walks the types by number from 0 to CAR, so a type added after CAR would not be searched.
    for (int kind = 0; kind <= static_cast<int>(UnlockableContentType::CAR); ++kind) {
        for (const auto& item : datas.GetUnlockableContentArray(static_cast<UnlockableContentType>(kind))) {
            if (item.name == name) return &item;
        }
    }
    return nullptr;
}

}  // namespace

int WinReward::TournamentAmount(const GameDatas& datas, const GameSettings& game) {
    const int n = datas.lastRndOpponentNationIndex();
    const std::vector<int>& defeated = datas.nationsDefeated();
    // Being on the defeated list is not enough, as a first win is on it by now too; the most
    // recent nation counts as newly beaten.
    const bool beatenBefore =
        datas.recentNationDefeated() != n && std::find(defeated.begin(), defeated.end(), n) != defeated.end();
    if (beatenBefore) return game.gemDoneTournamentReward;
    // Takes this win off the count: with three nations on the list the reward grows by 3 - 1 = 2
    // increases. An empty list gives 0, not -1.
    const int others = std::max(0, static_cast<int>(defeated.size()) - 1);
    return game.gemTournamentReward + game.gemTournamentRewardIncrease * others;
}

int WinReward::ClassicAmount(int currencyCount, const GameSettings& game) {
    // A race without coins still pays five collectibles' worth: at 10 each, 50.
    return currencyCount != 0 ? currencyCount : game.softGainByCollectible * 5;
}

std::string WinReward::LevelTitle(const GameDatas& datas, const GameAssets& assets, bool tournament) {
    const NationInfo* nation = tournament ? RacedNation(datas, assets) : nullptr;
    // The HUD names the level it races (one more than those done); here the win is already counted.
    return GamePanel::Title(datas.totalLevelDoneCount() - 1, tournament, nation ? nation->name : std::string());
}

int WinReward::CountDownValue(float remaining, int amount) {
    return engine::RoundHalfEvenToInt(remaining * static_cast<float>(amount));
}

const UnlockableContentScriptable* WinReward::TakeNationPrize(GameDatas& datas, const GameAssets& assets) {
    const NationInfo* nation = RacedNation(datas, assets);
    const UnlockableContentScriptable* item = nation ? ItemNamed(datas, nation->unlockableContent) : nullptr;
    const bool owned = item == nullptr || datas.IsContentUnlocked(*item);
    // Reset only after the lookup, which reads this index. It is spent even if the item is owned
    // or not found, so a second call finds no prize.
    datas.SetLastRndOpponentNationIndex(-1);
    return owned ? nullptr : item;
}

const UnlockableContentScriptable* WinReward::GaugeReward(GameDatas& datas, const UnlockableContentScriptable* held) {
    if (!datas.HasRandomUnlockableContentRemaining()) return nullptr;
    for (int i = 0; i < kMaxDraws; ++i) {
        // Tested before drawing, so an item held from an earlier race is kept without a new draw.
        // A drawn item is tested on the next round.
        if (held != nullptr && !datas.IsContentUnlocked(*held)) return held;
        held = datas.SelectRandomUnlockableContent();
    }
    engine::Log::Debug("WinReward: no locked item to fill the gauge toward");
    return nullptr;
}

engine::Routine WinReward::PodiumSequence(engine::Ref<Level> level, std::function<void()> show) {
    engine::Object* stage = level ? level->podium() : nullptr;
    Podium* podium = stage ? stage->GetComponent<Podium>() : nullptr;
    if (podium != nullptr) {
        if (engine::VirtualCamera* camera = podium->podiumVirtualCamera.get()) camera->priority = Podium::kLivePriority;
        co_await engine::Wait{kPodiumWait};
        // The level keeps its cars from last place to first: the last entry won.
        std::array<Vehicle*, 3> trucks{};
        if (level) {
            const auto& cars = level->cars;
            // With five cars the places come from entries 4, 3 and 2; with two cars the third
            // place stays null.
            for (std::size_t i = 0; i < trucks.size() && i < cars.size(); ++i) trucks[i] = cars[cars.size() - 1 - i].get();
        }
        podium->RankCars(trucks);
        co_await engine::Wait{kPodiumShowWait};
    }
    if (show) show();
}

engine::Routine WinReward::CountDown(engine::Ref<PushButton> button, int amount) {
    float t = 1.0f;
    while (true) {
        // The count takes about a second for larger amounts: 100 turns negative once t is below
        // -0.005. An amount of 1 rounds to 0 until t is below -0.5, so it takes about 1.5 s.
        t -= engine::Time::deltaTime();
        const int value = CountDownValue(t, amount);
        // Nothing to count (an amount of 0) would never turn negative.
        if (value < 0 || (amount <= 0 && t < 0.0f)) break;
        if (button) button->SetText(std::to_string(value));
        co_await engine::NextFrame{};
    }
    if (button) button->SetText("0");
}

engine::Routine WinReward::DelayedButton(engine::Ref<engine::Object> button, float delay,
                                         std::function<bool()> clicksAllowed) {
    float remaining = delay;
    while (remaining > 0.0f) {
        co_await engine::NextFrame{};
        // Time counts only in frames where clicks are allowed, so the delay stands still while the
        // panel is blocked.
        if (!clicksAllowed || clicksAllowed()) remaining -= engine::Time::deltaTime();
    }
    if (button) button->SetActive(true);
}

bool WinReward::TournamentPrizeStep(engine::Component& screen, engine::RoutineHandle& delay,
                                    engine::Ref<PushButton> normalCollect, std::function<bool()> clicksAllowed,
                                    const std::function<void(const UnlockableContentScriptable&)>& showPrize) {
    const GameServices& services = GameServices::Current();
    if (services.datas == nullptr || services.assets == nullptr) return false;
    const UnlockableContentScriptable* prize = TakeNationPrize(*services.datas, *services.assets);
    // Saved whether or not there is a prize, because the draw has been spent either way.
    services.Save();
    if (prize != nullptr && showPrize) showPrize(*prize);
    const float seconds = services.config ? services.config->game.normalCollectBtnDelay : 3.0f;
    engine::Ref<engine::Object> normal = normalCollect ? &normalCollect->object() : nullptr;
    // A delay left from an earlier showing could otherwise bring the button in too soon.
    if (delay) screen.StopRoutine(delay);
    delay = screen.StartRoutine(DelayedButton(normal, seconds, std::move(clicksAllowed)));
    return true;
}

engine::Routine WinReward::PayOut(engine::Ref<PushButton> button, int amount,
                                  engine::Ref<engine::ui::UiParticles> particles) {
    // Paid before the count down, so cutting the animation short loses no coins. The amount must
    // not be negative: the unsigned cast would turn it into a huge sum.
    ApplicationManager::AddSoftCurrency(static_cast<std::uint64_t>(amount));
    GameServices::Current().Sound("Coin");
    if (particles) particles->Play();
    co_await CountDown(button, amount);
    if (particles) particles->Stop();
    co_await engine::Wait{kCollectClose};
}

}  // namespace Tarvo
