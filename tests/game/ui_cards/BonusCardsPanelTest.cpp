// The bonus cards over a running application: picks paid and saved, the extra cards through a video or a
// ticket, the shuffled show, and leaving for the menu.
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Services/ZTMediation.h"
#include "UI/Panels/BonusCard.h"
#include "UI/Panels/BonusCardsPanel.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Popups/FreeTokenClaimPopup.h"
#include "UI/PushButton.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"

namespace Tarvo::Fixtures {
namespace {

using Type = BonusCard::ECardRewardType;

// Plays the bonus card panel by calling its methods directly and stepping a headless application
// frame by frame, with no taps. A test sets the drop rates or the shuffle mode on the shared game
// settings, then opens the panel, picks a card, waits for the zoom and claims it. Once that claim
// is done, the other cards can be taken with a ticket or a video, each followed by its own claim.
// The checks read the panel, its cards and the saved data, so each step needs enough simulated
// time to finish before its result is read.
class BonusCardsPanelTest : public CardsFixture {
protected:
    // The fixture's generator is handed over before the first frame runs. Opening the panel again
    // within a test does not reseed it here.
    BonusCardsPanel& Open() {
        BonusCardsPanel& panel = *manager->OpenPanel<BonusCardsPanel>();
        panel.UseRandom(random);
        run.Frame();
        return panel;
    }
    static BonusCard& CardOf(BonusCardsPanel& panel, int i) { return *panel.m_bonusCardArray[static_cast<std::size_t>(i)]; }
    /// Picks `index` and waits for its zoom to end.
    void PickAndZoom(BonusCardsPanel& panel, int index) {
        panel.Pick(index);
        // The wait is counted in frames: 3.0 * 60 + 0.5 is cut down to 180.
        Seconds(3.0);
        // A failed ASSERT returns from this helper only, so the calling test would still go on to
        // its next line.
        ASSERT_TRUE(panel.CanClick()) << "the zoom allows clicks when it ends";
    }
    /// GET on the zoomed card and the claim's sequence.
    void GetAndWait(BonusCardsPanel& panel) {
        panel.Get();
        Seconds(2.0);
    }
    // Counts an object as active only if its parents are too, and a null reference as inactive.
    // The checks that use activeSelf look at the object's own flag alone.
    static bool Active(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }

    // googletest builds a new fixture for each test, so every test starts from the same seed
    // whatever ran before it.
    engine::Random random{21};
};

// Both rounds run in one application, so the second starts with the first round's item already
// unlocked and equipped. It also shows that the tick is on again at a new opening.
TEST_F(BonusCardsPanelTest, AnItemPickIsUnlockedAndEquippedWhileTheTickIsOn) {
    game().bonusCardItemDropRate = 1.0f;  // the first prize: the item
    for (bool ticked : {true, false}) {
        BonusCardsPanel& panel = Open();
        ASSERT_TRUE(panel.CanClick()) << "plain mode takes clicks at once";
        PickAndZoom(panel, 2);
        BonusCard& card = CardOf(panel, 2);
        ASSERT_EQ(card.rewardType, Type::ITEM);
        ASSERT_NE(card.item, nullptr);
        EXPECT_TRUE(Active(panel.m_autoEquipBtn->object())) << "equip is offered for an item";
        EXPECT_TRUE(panel.m_autoEquipTickGO->activeSelf()) << "ticked by default";
        // The tick has to change before the claim, because the claim is what equips the item.
        if (!ticked) panel.ToggleAutoEquip();
        // Taken before the claim: with the tick off, the equipped content of this type must still
        // be this same entry afterwards.
        const UnlockableContentScriptable* before = datas().GetCurrentUnlockableContent(card.item->contentType);
        GetAndWait(panel);
        EXPECT_TRUE(datas().IsContentUnlocked(*card.item));
        EXPECT_EQ(datas().GetCurrentUnlockableContent(card.item->contentType), ticked ? card.item : before);
        EXPECT_TRUE(card.isClaimed);
        // Leaves for the menu so that the next round opens the panel anew.
        manager->OpenPanel<MainPanel>();
    }
}

TEST_F(BonusCardsPanelTest, AnAmountIsPaidIntoTheCoinsAndTheOtherCardsOfferThemselves) {
    // A zero item rate rules out the first prize, and the 1.0 below then makes the second one
    // certain.
    game().bonusCardItemDropRate = 0.0f;
    game().bonusCardGemBestGemDropRate = 1.0f;  // the second prize: a big amount
    BonusCardsPanel& panel = Open();
    PickAndZoom(panel, 0);
    EXPECT_FALSE(Active(panel.m_autoEquipBtn->object())) << "no equip for an amount";
    const int paid = CardOf(panel, 0).gemValue;
    // The fixture's big amounts are 300 and 400 and its small ones 50 and 75, so the value alone
    // tells which prize was drawn.
    EXPECT_TRUE(paid == 300 || paid == 400) << paid;
    // Read after the zoom and just before the claim, so a payment made twice or at the wrong
    // moment breaks the sum below.
    const auto coins = datas().softCurrency();
    GetAndWait(panel);
    EXPECT_EQ(datas().softCurrency(), coins + static_cast<std::uint64_t>(paid));
    EXPECT_FALSE(Active(CardOf(panel, 0).m_AnotherCardFreeRVBtn->object()));
    EXPECT_TRUE(Active(CardOf(panel, 1).m_AnotherCardFreeRVBtn->object()));
    EXPECT_TRUE(Active(CardOf(panel, 2).m_AnotherCardFreeRVBtn->object()));
    EXPECT_TRUE(Active(panel.m_continueBtn->object()));
    EXPECT_FALSE(CardOf(panel, 1).m_mainCardPushBtn->object().activeSelf()) << "the face-up cards are not picks";
    EXPECT_TRUE(panel.CanClick());
}

TEST_F(BonusCardsPanelTest, ClaimingAllThreeCardsContinuesToTheMenuWithoutTheContinueButton) {
    // One ticket for each extra card; the first pick costs none, so the balance must end at
    // exactly zero.
    ApplicationManager::AddSkipTokens(2);
    BonusCardsPanel& panel = Open();
    PickAndZoom(panel, 1);
    GetAndWait(panel);
    for (int other : {0, 2}) {
        panel.TicketToTakeToo(CardOf(panel, other));
        // Covers the zoom on the extra card, which has to end before its claim can start.
        Seconds(2.5);
        EXPECT_EQ(panel.currentCardSelected(), &CardOf(panel, other));
        ASSERT_TRUE(panel.CanClick());
        GetAndWait(panel);
    }
    EXPECT_EQ(datas().totalSkipItTokens(), 0u);
    // Nothing here calls Continue: the third claim itself leads to the menu.
    EXPECT_EQ(manager->currentPanel(), manager->GetPanel<MainPanel>());
    EXPECT_TRUE(manager->previousPanels().empty()) << "the menu is the root";
}

TEST_F(BonusCardsPanelTest, TheTicketWithNoTicketLeftDoesNothing) {
    BonusCardsPanel& panel = Open();
    PickAndZoom(panel, 1);
    GetAndWait(panel);
    ASSERT_EQ(datas().totalSkipItTokens(), 0u);
    panel.TicketToTakeToo(CardOf(panel, 0));
    // As long as the wait after a paid ticket, so a zoom that started late would still be caught.
    Seconds(2.5);
    EXPECT_TRUE(panel.CanClick()) << "clicks stay allowed";
    // The selection stays on the card claimed before, as the refused ticket must not move it.
    EXPECT_EQ(panel.currentCardSelected(), &CardOf(panel, 1));
    EXPECT_FALSE(panel.m_zoomModal->object().activeSelf());
    EXPECT_FALSE(CardOf(panel, 0).isClaimed);
}

TEST_F(BonusCardsPanelTest, AFailedVideoAllowsClicksAgainAndLeavesTheCardUnclaimed) {
    BonusCardsPanel& panel = Open();
    PickAndZoom(panel, 1);
    GetAndWait(panel);
    // Ads are switched on only after the first claim, since only the extra card needs a video.
    ApplicationManager::config().application.enableAds = true;
    ZTMediation::MakeReady();
    panel.WatchToTakeToo(CardOf(panel, 2));
    ASSERT_TRUE(ZTMediation::IsShowing());
    EXPECT_FALSE(panel.CanClick()) << "no second video while one runs";
    // Closes the video before its reward, which is the failing path; FinishShowing further down is
    // the rewarded one.
    ZTMediation::CloseRewarded();
    Seconds(0.5);
    EXPECT_TRUE(panel.CanClick());
    EXPECT_FALSE(panel.m_zoomModal->object().activeSelf());
    EXPECT_FALSE(CardOf(panel, 2).isClaimed);

    Seconds(1.0);  // the next video loads
    ZTMediation::MakeReady();
    panel.WatchToTakeToo(CardOf(panel, 2));
    ASSERT_TRUE(ZTMediation::FinishShowing());
    Seconds(2.5);
    EXPECT_TRUE(panel.m_zoomModal->object().activeSelf()) << "a watched video zooms on the card";
    EXPECT_TRUE(panel.CanClick());
}

TEST_F(BonusCardsPanelTest, ShuffledTheStakesShowFaceUpThenTurnDownBeforeClicksAreAllowed) {
    game().areBonusCardsShuffled = true;
    game().bonusCardItemDropRate = 0.0f;
    // With both rates at zero, neither the item nor the big amount can fall to the picked card.
    game().bonusCardGemBestGemDropRate = 0.0f;  // third prize: the picked card small, the others big and the item
    BonusCardsPanel& panel = Open();
    EXPECT_FALSE(panel.CanClick());
    Seconds(2.5);
    ASSERT_NE(panel.stakes().item, nullptr);
    EXPECT_EQ(CardOf(panel, 0).rewardType, Type::GEMS);
    EXPECT_EQ(CardOf(panel, 0).gemValue, panel.stakes().smallGemValue);
    EXPECT_EQ(CardOf(panel, 1).rewardType, Type::ITEM);
    EXPECT_EQ(CardOf(panel, 2).gemValue, panel.stakes().bigGemValue);
    EXPECT_TRUE(CardOf(panel, 1).m_frontFaceGOArray[0]->activeSelf()) << "the item's face is up";
    EXPECT_FALSE(panel.CanClick()) << "not during the show";
    // Nine seconds after opening, the show is over and the cards lie face down.
    Seconds(6.5);
    EXPECT_TRUE(panel.CanClick());
    for (int i = 0; i < 3; ++i) {
        // The rewards shown are cleared again, so a card's place in the show says nothing about
        // what a pick will give.
        EXPECT_FALSE(CardOf(panel, i).rewardType.has_value()) << i;
        EXPECT_TRUE(CardOf(panel, i).m_backFaceGO->activeSelf()) << i;
        EXPECT_EQ(panel.m_bonusCardsRectArray[static_cast<std::size_t>(i)]->anchoredPosition.y, 0.0f) << i;
    }
    PickAndZoom(panel, 0);
    EXPECT_EQ(CardOf(panel, 0).gemValue, panel.stakes().smallGemValue);
    int bigs = 0;
    // The two cards left may hold the big amount and the item in either order. Counting one big
    // amount proves that the other card went through the item branch.
    for (int i = 1; i < 3; ++i) {
        const BonusCard& card = CardOf(panel, i);
        if (card.rewardType == Type::GEMS) {
            EXPECT_EQ(card.gemValue, panel.stakes().bigGemValue) << "one big amount for the whole showing";
            ++bigs;
        } else {
            EXPECT_EQ(card.item, panel.stakes().item) << "the item shown is the item at stake";
        }
    }
    EXPECT_EQ(bigs, 1);
}

TEST_F(BonusCardsPanelTest, ContinuingAtTheTicketLevelOffersTheFreeTicketWhenSkipTicketsAreOn) {
    for (int skipIt : {1, 0}) {
        game().skipItFeature = skipIt;
        datas().SetTotalLevelDoneCount(game().firstTimeFreeTokenShowLevel);
        BonusCardsPanel& panel = Open();
        panel.Continue();
        run.Frame();
        EXPECT_EQ(manager->currentPanel(), manager->GetPanel<MainPanel>());
        // Compares two booleans, so one line covers both rounds: the popup must be active with the
        // feature at 1 and must not be with it at 0.
        EXPECT_EQ(manager->activePopup() == manager->GetPopup<FreeTokenClaimPopup>(), skipIt == 1) << skipIt;
        // The popup of the first round must be gone, or the second round would find it still
        // active.
        manager->CloseActivePopup(true);
        run.Frame();
    }
}

}  // namespace
}  // namespace Tarvo::Fixtures
