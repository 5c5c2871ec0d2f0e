/*
 * Tests WinReward::TournamentPrizeStep on its own, with a bare component in place of a win screen.
 * The step takes the raced nation's prize, saves, shows the prize if it was still locked, and
 * reveals the plain collect button after a delay. The fixture passes in callbacks and records what
 * comes back: the names of prizes shown and the nation index at each save. The delay's handle is
 * kept in the fixture and passed to each call, so a later step can replace a delay still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/UnlockableContentScriptable.h"
#include "UI/Panels/WinReward.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "WinFixture.h"
#include "engine/core/Component.h"

namespace Tarvo::Fixtures {
namespace {

/// Stands in for a win screen: owns the step's routine.
class Screen : public engine::Component {};

/// After a win over France, whose prize is the fixture's tournament body "C".
class WinPrizeStepTest : public WinFixture {
protected:
    WinPrizeStepTest() {
        NationInfo france;
        france.name = "France";
        france.unlockableContent = "C";
        assets.listNationInfos = {france};
        datas->SetLastRndOpponentNationIndex(0);
        // Records the index as it stands at the moment of saving, so -1 proves the nation was
        // taken before the save. The base fixture's destructor resets GameServices and drops this
        // callback.
        GameServices::Current().saveGameDatas = [this] { savedNation.push_back(datas->lastRndOpponentNationIndex()); };
        engine::Object& host = scene.CreateObject("Screen");
        screen = &host.AddComponent<Screen>();
        normal = UiBuilder::Button(host, "NormalCollectButton", "550", UiLook::ButtonRole::Secondary, {0.5f, 0.5f},
                                   {0.0f, 0.0f});
        // Hidden from the start, so that only the step's delay can bring it into view.
        normal->object().SetActive(false);
    }

    bool Step() {
        return WinReward::TournamentPrizeStep(
            *screen, delay, normal, [this] { return !blocked; },
            [this](const UnlockableContentScriptable& prize) { shown.push_back(prize.name); });
    }
    bool NormalShown() const { return ActiveSelf(normal); }

    Screen* screen = nullptr;
    engine::Ref<PushButton> normal;
    engine::RoutineHandle delay{};
    bool blocked = false;
    std::vector<std::string> shown;
    std::vector<int> savedNation;
};

TEST_F(WinPrizeStepTest, HandsOverTheLockedPrizeOnceSavesTheTakenNationAndShowsThePlainCollectAfterItsDelay) {
    ASSERT_TRUE(Step());
    EXPECT_EQ(shown, std::vector<std::string>{"C"});
    EXPECT_EQ(savedNation, std::vector<int>{-1}) << "the save writes the nation as taken";
    EXPECT_FALSE(NormalShown());
    // Checks at 2.9 s and 3.1 s bracket the default delay of 3 s, with room for frame rounding.
    Run(2.9f);
    EXPECT_FALSE(NormalShown());
    Run(0.2f);
    EXPECT_TRUE(NormalShown()) << "normalCollectBtnDelay of 3 s";
}

TEST_F(WinPrizeStepTest, OnlyFramesWithClicksAllowedCountTowardTheDelay) {
    config.game.normalCollectBtnDelay = 2.0f;
    ASSERT_TRUE(Step());
    Run(1.0f);
    blocked = true;  // a collect counting down
    // The blocked 5 s add nothing. Counted time is 1.0 + 0.9 = 1.9 s at the next check, short of 2
    // s, and 2.1 s at the last.
    Run(5.0f);
    EXPECT_FALSE(NormalShown());
    blocked = false;
    Run(0.9f);
    EXPECT_FALSE(NormalShown());
    Run(0.2f);
    EXPECT_TRUE(NormalShown());
}

TEST_F(WinPrizeStepTest, AnOwnedPrizeIsNotShownAndASecondStepRestartsTheDelay) {
    for (const auto& item : datas->GetUnlockableContentArray(UnlockableContentType::BODY)) {
        if (item.name == "C") datas->UnlockContent(item);
    }
    // An owned prize still makes the step succeed, because the player needs the collect button
    // either way.
    ASSERT_TRUE(Step());
    EXPECT_TRUE(shown.empty());
    Run(2.0f);
    ASSERT_TRUE(Step());
    EXPECT_TRUE(shown.empty()) << "the nation was taken by the first step";
    // The first delay would have ended at 3 s. The second began at 2 s, so at 4 s it has run 2 of
    // its 3 s, and it is over by 5.1 s.
    Run(2.0f);
    EXPECT_FALSE(NormalShown()) << "the first delay would have run out by now";
    Run(1.1f);
    EXPECT_TRUE(NormalShown());
}

TEST_F(WinPrizeStepTest, WithoutSaveDataNothingHappens) {
    // Clears just the service pointer; the fixture still owns the data. The step must return false
    // without saving or starting a delay.
    GameServices::Current().datas = nullptr;
    EXPECT_FALSE(Step());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(savedNation.empty());
    EXPECT_FALSE(delay);
    Run(4.0f);
    EXPECT_FALSE(NormalShown());
}

}  // namespace
}  // namespace Tarvo::Fixtures
