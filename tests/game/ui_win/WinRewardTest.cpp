/*
 * Pins the reward amounts, the choice of prizes and the unlock gauge's timing without opening a
 * win screen. The WinReward tests set the save data by hand and call its static functions
 * directly; rules that need no save data are plain tests without the fixture. The gauge tests
 * build one gauge in the scene and collect the notifications it raises on finishing. There
 * SetInstantInitValue comes before AnimateGauge, because it places the gauge at the step the saved
 * count gives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UI/IconPainter.h"
#include "UI/Panels/ItemUnlockGauge.h"
#include "UI/Panels/WinReward.h"
#include "WinFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvo::Fixtures {
namespace {

class WinRewardTest : public WinFixture {};

TEST_F(WinRewardTest, ANationPaysMoreForEachNewVictoryAndLessWhenBeatenBefore) {
    // As the level flow leaves the save after the win over nation n.
    struct Row {
        int nation;
        // Already includes the nation just beaten.
        std::vector<int> defeated;
        // The nation this win added to the list, or -1 when it had been beaten before.
        int recent;
        int amount;
    };
    // A new victory pays 200 more for each nation on the list: 550 with one, 750 with two, 950
    // with three. The last row beats nation 4 again, so with two nations on the list it pays 500
    // and not 750.
    for (const Row& r : {Row{4, {4}, 4, 550}, Row{2, {4, 2}, 2, 750}, Row{7, {4, 2, 7}, 7, 950},
                         Row{4, {4, 2}, -1, 500}}) {
        datas->SetLastRndOpponentNationIndex(r.nation);
        datas->SetNationsDefeated(r.defeated);
        datas->SetRecentNationDefeated(r.recent);
        EXPECT_EQ(WinReward::TournamentAmount(*datas, config.game), r.amount) << "nation " << r.nation;
    }
}

TEST_F(WinRewardTest, ARaceWithoutCoinsPaysFiveDiamondsWorth) {
    // The replacement of 5 x 10 = 50 applies to zero coins alone. It is no minimum: 37 coins pay
    // 37, less than a race without coins.
    EXPECT_EQ(WinReward::ClassicAmount(0, config.game), 50);
    EXPECT_EQ(WinReward::ClassicAmount(37, config.game), 37);
}

TEST(WinRewardRules, TheCountDownRoundsHalvesToEvenAndRunsOutBelowZero) {
    EXPECT_EQ(WinReward::CountDownValue(1.0f, 250), 250);
    EXPECT_EQ(WinReward::CountDownValue(0.5f, 5), 2) << "2.5 goes to the even neighbour";
    // The product must be taken in float: 0.7f lies just below 0.7, but five times it rounds to
    // exactly 3.5. In double it would stay below 3.5 and give 3.
    EXPECT_EQ(WinReward::CountDownValue(0.7f, 5), 4) << "3.5 goes to the even neighbour";
    EXPECT_EQ(WinReward::CountDownValue(0.0f, 250), 0);
    // The value is not clamped at zero: -0.01 x 250 = -2.5, which rounds to -2.
    EXPECT_LT(WinReward::CountDownValue(-0.01f, 250), 0);
}

TEST_F(WinRewardTest, TheNationsPrizeIsHandedOverOnlyWhileLockedAndTheNationIsTakenOnce) {
    // The fixture's body "C" is a tournament item.
    NationInfo france;
    france.name = "France";
    france.unlockableContent = "C";
    // Replaces the whole list, so index 0 is France in the calls below.
    assets.listNationInfos = {france};
    datas->SetLastRndOpponentNationIndex(0);
    const UnlockableContentScriptable* prize = WinReward::TakeNationPrize(*datas, assets);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->name, "C");
    // Taking the prize resets the index to -1, which is what keeps a second call from handing it
    // over again.
    EXPECT_EQ(datas->lastRndOpponentNationIndex(), -1);
    EXPECT_EQ(WinReward::TakeNationPrize(*datas, assets), nullptr) << "no nation raced any more";

    datas->UnlockContent(*prize);
    datas->SetLastRndOpponentNationIndex(0);
    EXPECT_EQ(WinReward::TakeNationPrize(*datas, assets), nullptr) << "already owned";
    // The nation is used up even when its prize is already owned and nothing is returned.
    EXPECT_EQ(datas->lastRndOpponentNationIndex(), -1);
}

TEST_F(WinRewardTest, TheGaugeKeepsItsItemUntilOwnedAndHasNoneWhenEverythingIsOwned) {
    const UnlockableContentScriptable* first = WinReward::GaugeReward(*datas, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(datas->IsContentUnlocked(*first));
    // The second argument is the item now in view, null for none. It is kept while locked; once
    // owned, another locked item takes its place.
    EXPECT_EQ(WinReward::GaugeReward(*datas, first), first);
    datas->UnlockContent(*first);
    const UnlockableContentScriptable* next = WinReward::GaugeReward(*datas, first);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(datas->IsContentUnlocked(*next));
    UnlockEveryRandomItem();
    EXPECT_EQ(WinReward::GaugeReward(*datas, next), nullptr);
}

TEST(ItemUnlockGaugeRules, StepsCountTheWinsSinceTheLastGiftThisWinIncluded) {
    // The win itself is left out before taking the remainder: (8 - 1) mod 4 = 3, and (9 - 1) mod 4
    // = 0 starts a new round.
    EXPECT_EQ(ItemUnlockGauge::StepsBefore(8, 4), 3) << "75 % filling to 100 %";
    EXPECT_EQ(ItemUnlockGauge::StepsBefore(9, 4), 0);
    EXPECT_EQ(ItemUnlockGauge::StepsBefore(1, 4), 0);
    EXPECT_EQ(ItemUnlockGauge::StepsBefore(0, 4), 0) << "a save that never counted a win";
    // Halves go to the even neighbour: 12.5 becomes 12 and 37.5 becomes 38.
    EXPECT_EQ(ItemUnlockGauge::PercentText(0.125f), "12%");
    EXPECT_EQ(ItemUnlockGauge::PercentText(0.375f), "38%");
    EXPECT_EQ(ItemUnlockGauge::PercentText(1.0f), "100%");
}

/// The win screen's own gauge, with the finish notifications it raises.
class ItemUnlockGaugeTest : public WinFixture {
protected:
    ItemUnlockGaugeTest() {
        gauge = &ItemUnlockGauge::Build(scene.CreateObject("Holder"), {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 170.0f});
        // The action is static, not a member of this gauge, so the listener is joined on the
        // class. Each finish adds one entry, true when the gauge was completed.
        finished = ItemUnlockGauge::onAnimationFinishAction.Join([this](bool completed) { ends.push_back(completed); });
        runner.Frame();
    }
    float FillWidth() const { return gauge->m_gaugeRectTfm->sizeDelta.x; }
    // The first object stands for its whole group; an empty group counts as inactive.
    bool Active(const std::vector<engine::Ref<engine::Object>>& objects) const {
        return !objects.empty() && objects.front()->activeSelf();
    }

    ItemUnlockGauge* gauge = nullptr;
    engine::Subscription finished;
    std::vector<bool> ends;
};

TEST_F(ItemUnlockGaugeTest, TheFourthWinFillsTheLastQuarterAndAnnouncesTheItem) {
    datas->SetLevelGiftProgression(8);
    gauge->SetInstantInitValue(IconPainter::kGift);
    EXPECT_EQ(gauge->m_completionPercentTxt->text, "75%");
    EXPECT_FLOAT_EQ(FillWidth(), 0.75f * gauge->m_trackWidth);
    gauge->AnimateGauge();
    Run(1.1f);
    EXPECT_EQ(gauge->m_completionPercentTxt->text, "100%");
    EXPECT_FLOAT_EQ(FillWidth(), gauge->m_trackWidth);
    // At 1.3 s the fill is over and the completed look is on, but the notification waits for the
    // burst and has arrived by 2.4 s.
    Run(0.2f);
    EXPECT_TRUE(Active(gauge->m_completedGOArray));
    EXPECT_FALSE(Active(gauge->m_notCompleteGOArray));
    EXPECT_TRUE(ends.empty()) << "the burst plays a second first";
    Run(1.1f);
    EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(ItemUnlockGaugeTest, OtherWinsFillAQuarterAndEndWithoutAnItem) {
    datas->SetLevelGiftProgression(9);
    gauge->SetInstantInitValue(IconPainter::kGift);
    EXPECT_EQ(gauge->m_completionPercentTxt->text, "0%");
    gauge->AnimateGauge();
    // Without a burst the end comes sooner, between 1.4 s and 1.6 s after the start.
    Run(1.4f);
    EXPECT_TRUE(ends.empty());
    Run(0.2f);
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_EQ(gauge->m_completionPercentTxt->text, "25%");
    EXPECT_TRUE(Active(gauge->m_notCompleteGOArray));
    // The next showing starts from the saved count again.
    gauge->SetInstantInitValue(IconPainter::kGift);
    EXPECT_EQ(gauge->m_completionPercentTxt->text, "0%");
}

}  // namespace
}  // namespace Tarvo::Fixtures
