// The item popup: its buttons named by claim type, the claim (unlock, equip when ticked, saved at once), the
// celebration and the closing, the tournament route, and the daily variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PopupFixture.h"
#include "UI/Popups/DailyItemUnlockPopup.h"
#include "UI/Popups/FreeTokenClaimPopup.h"
#include "UI/Popups/ItemUnlockPopup.h"

namespace Tarvo::Fixtures {
namespace {

using T = UnlockableContentType;

// Drives the item popup and its daily variant from opening to closing, mostly with body index 1 as
// the prize. Open shows the popup through the view manager, fills it with Init and waits until it
// is laid out. The tests then tap its buttons and read three places: the popup's own state, the
// record in memory and on disk, and the analytics events, which are counted under the buttons'
// names. The manager hands back the same popup at each opening, so callbacks and settings left by
// an earlier showing matter to the next one.
bool Holds(const std::vector<int>& list, int index) { return std::find(list.begin(), list.end(), index) != list.end(); }

class ItemUnlockPopupTest : public PopupFixture {
protected:
    /// Body "B" (index 1), a Shop item the fixture's save does not own.
    const UnlockableContentScriptable& ItemB() { return *datas().GetUnlockableContent(T::BODY, 1); }

    // The manager has to show the popup before Init fills it in. P selects the plain popup or the
    // daily variant, and both take the same Init.
    template <class P = ItemUnlockPopup>
    P& Open(ClaimType type, bool oneTimeOffer = false) {
        P& popup = *manager->OpenPopup<P>();
        popup.Init(type, ItemB(), manager, oneTimeOffer);
        // Half a second is 30 frames here. Tap aims at the centre of the rectangle as laid out, so
        // a tap during the pop-in could miss.
        Seconds(0.5f);  // popped in: the buttons are where a finger finds them
        return popup;
    }
};

TEST_F(ItemUnlockPopupTest, ButtonsAreNamedAfterTheClaimType) {
    struct Case {
        ClaimType type;
        const char* claim;
        const char* loseIt;
        const char* autoEquip;
    };
    // The names are checked as whole strings because presses are counted under them in the
    // analytics. Mission is the odd case: its buttons carry StatsPanelType, not the claim type's
    // own name.
    for (const Case& c : {Case{ClaimType::Shop, "ItemUnlock_ShopType_RV_ClaimBtn", "ItemUnlock_ShopType_NoThanksBtn",
                               "ItemUnlock_ShopType_autoEquipBtn"},
                          Case{ClaimType::RV, "ItemUnlock_RVType_RV_ClaimBtn", "ItemUnlock_RVType_NoThanksBtn",
                               "ItemUnlock_RVType_autoEquipBtn"},
                          Case{ClaimType::Tournament, "ItemUnlock_TournamentType_RV_ClaimBtn",
                               "ItemUnlock_TournamentType_NoThanksBtn", "ItemUnlock_TournamentType_autoEquipBtn"},
                          Case{ClaimType::Mission, "ItemUnlock_StatsPanelType_RV_ClaimBtn",
                               "ItemUnlock_StatsPanelType_NoThanksBtn", "ItemUnlock_StatsPanelType_autoEquipBtn"}}) {
        // The popup is opened again without closing the last showing, so Init must replace the
        // names the previous claim type left.
        ItemUnlockPopup& popup = Open(c.type);
        EXPECT_EQ(popup.m_claimBtn->object().name(), c.claim);
        EXPECT_EQ(popup.m_loseItBtn->object().name(), c.loseIt);
        EXPECT_EQ(popup.m_autoEquipBtn->object().name(), c.autoEquip);
        EXPECT_EQ(popup.claimType(), c.type);
        EXPECT_EQ(popup.unlockableContentId(), 1);
        EXPECT_EQ(popup.unlockItemType(), T::BODY);
        EXPECT_TRUE(popup.m_claimBtn->object().activeSelf());
        EXPECT_FALSE(popup.m_loseItBtn->object().activeSelf()) << "the decline button stays hidden";
        EXPECT_EQ(popup.m_nameText->text, "B");
    }
    // The daily variant keeps its own names whatever the claim type, and its one-time-offer title.
    DailyItemUnlockPopup& daily = Open<DailyItemUnlockPopup>(ClaimType::Tournament, false);
    EXPECT_EQ(daily.m_claimBtn->object().name(), "DailyItemPopUp_RV_ClaimBtn");
    EXPECT_EQ(daily.m_loseItBtn->object().name(), "DailyItemPopUp_NoThanksBtn");
    EXPECT_EQ(daily.m_autoEquipBtn->object().name(), "DailyItemPopUp_autoEquipBtn");
    // Open passed false for the one-time offer, so the flag alone would have given the classic
    // title.
    EXPECT_TRUE(daily.m_oneTimeOfferTitleGO->activeSelf());
    EXPECT_FALSE(daily.m_classicTitleGO->activeSelf());
}

TEST_F(ItemUnlockPopupTest, TitlesFollowTheOneTimeOffer) {
    ItemUnlockPopup& offer = Open(ClaimType::Shop, true);
    EXPECT_TRUE(offer.m_oneTimeOfferTitleGO->activeSelf());
    EXPECT_FALSE(offer.m_classicTitleGO->activeSelf());
    // This reopens the popup that still shows the offer, so Init has to switch both titles back.
    // The checks through the first reference must come before this line, since it sees the same
    // titles change.
    ItemUnlockPopup& classic = Open(ClaimType::Shop, false);
    EXPECT_FALSE(classic.m_oneTimeOfferTitleGO->activeSelf());
    EXPECT_TRUE(classic.m_classicTitleGO->activeSelf());
}

TEST_F(ItemUnlockPopupTest, TheClaimUnlocksEquipsOnlyWhenTickedAndIsOnDiskAtOnce) {
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "ticked" : "cleared");
        // Both passes share one record. Without this reset the cleared pass would start with body
        // 1 already owned and equipped by the ticked pass, and its checks would prove nothing.
        datas().SetUnlockedBodies({0});
        datas().SetSelectedBody(0);
        ItemUnlockPopup& popup = Open(ClaimType::Shop);
        EXPECT_TRUE(popup.isAutoEquipTicked()) << "every showing starts ticked";
        // One tap clears the tick, because each showing starts with it set.
        if (!ticked) Tap(*popup.m_autoEquipBtn);
        EXPECT_EQ(popup.isAutoEquipTicked(), ticked);
        Tap(*popup.m_claimBtn);
        EXPECT_TRUE(Holds(datas().unlockedBodies(), 1));
        EXPECT_EQ(datas().selectedBody(), ticked ? 1 : 0);
        // No deferred second: the file already holds the claim.
        const auto disk = SaveOnDisk();
        ASSERT_TRUE(disk);
        EXPECT_TRUE(Holds(disk->unlockedBodies, 1));
        EXPECT_EQ(disk->selectedBody, ticked ? 1 : 0);
        // Lets the celebration and the close animation finish, so that the next pass opens a popup
        // that takes clicks again.
        Seconds(2.0f);
    }
}

TEST_F(ItemUnlockPopupTest, TheTickTogglesBackAndForth) {
    ItemUnlockPopup& popup = Open(ClaimType::Shop);
    Tap(*popup.m_autoEquipBtn);
    Tap(*popup.m_autoEquipBtn);
    EXPECT_TRUE(popup.isAutoEquipTicked());
    EXPECT_EQ(DesignEvents("ItemUnlock_ShopType_autoEquipBtn"), 2) << "each press counted under the button's name";
}

// Follows one claim in time: clicks are blocked from the press on, the popup is still open after
// 1.4 s, and half a second later the 1.5 s celebration and the close animation are both over.
TEST_F(ItemUnlockPopupTest, TheClaimCelebratesWithClicksBlockedThenClosesOnce) {
    int closed = 0;
    ItemUnlockPopup& popup = Open(ClaimType::Shop);
    popup.onClosed = [&closed] { ++closed; };
    Tap(*popup.m_claimBtn);
    EXPECT_FALSE(popup.CanClick());
    EXPECT_TRUE(popup.m_claimPS->isPlaying());
    // A second claim (through the button's own click step, past the catcher) does nothing more.
    datas().SetUnlockedBodies({0});
    // The owned list was just put back to body 0 alone, so a second unlock would show as index 1
    // coming back.
    popup.m_claimBtn->Click();
    EXPECT_FALSE(Holds(datas().unlockedBodies(), 1));
    popup.m_autoEquipBtn->Click();
    EXPECT_TRUE(popup.isAutoEquipTicked()) << "the tick does not move while clicks are blocked";
    Seconds(1.4f);
    EXPECT_EQ(manager->ActivePopupName(), "ItemUnlockPopup") << "1.5 s of celebration";
    Seconds(0.5f);
    EXPECT_EQ(manager->ActivePopupName(), "") << "then the close animation";
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(DesignEvents("ItemUnlock_ShopType_RV_ClaimBtn"), 2) << "both presses counted, one claim";
}

// The claim type decides which callback the closing raises: Tournament raises its own action, the
// others onClosed. Either way the popup is hidden and the manager has no active popup.
TEST_F(ItemUnlockPopupTest, ATournamentPrizeRaisesTheTournamentActionAndNeverOnClosed) {
    int closed = 0;
    int tournament = 0;
    ItemUnlockPopup& popup = Open(ClaimType::Tournament);
    popup.onClosed = [&closed] { ++closed; };
    popup.onClosePopupInTournamentAction = [&tournament] { ++tournament; };
    Tap(*popup.m_claimBtn);
    Seconds(2.0f);
    EXPECT_EQ(tournament, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(popup.object().activeSelf());
    EXPECT_EQ(manager->ActivePopupName(), "");
    // A gift afterwards closes the framework's way again.
    ItemUnlockPopup& gift = Open(ClaimType::Shop);
    // No callback is set again for this showing. The onClosed given before the tournament claim is
    // still attached and now runs, while the tournament action stays at one call.
    Tap(*gift.m_claimBtn);
    Seconds(2.0f);
    EXPECT_EQ(tournament, 1);
    EXPECT_EQ(closed, 1) << "the callback waited for a closing that raises it";
}

TEST_F(ItemUnlockPopupTest, TheDailyGiftStampsItsDayOnTheClaim) {
    datas().SetLastDailyGiftDate(0);
    DailyItemUnlockPopup& popup = Open<DailyItemUnlockPopup>(ClaimType::Shop, true);
    // Read between the opening and the claim: showing the gift alone must not stamp the day.
    EXPECT_EQ(datas().lastDailyGiftDate(), 0u);
    Tap(*popup.m_claimBtn);
    // Exact equality works because the fixture pins the UTC clock, so the stamp and this later
    // reading give the same value.
    EXPECT_EQ(datas().lastDailyGiftDate(), ApplicationManager::utcTime());
    const auto disk = SaveOnDisk();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->lastDailyGiftDate, ApplicationManager::utcTime());
    EXPECT_TRUE(Holds(disk->unlockedBodies, 1));
    EXPECT_EQ(DesignEvents("DailyItemPopUp_RV_ClaimBtn"), 1);
}

// An item the catalogue does not know gets index -1. The claim must then leave the owned list as
// it was and still run through to the closing, or the player would be stuck behind the popup.
TEST_F(ItemUnlockPopupTest, AnItemOutsideTheCatalogueIsNotHandedOver) {
    UnlockableContentScriptable stranger = ItemB();  // a copy: not the catalogue's own item
    const std::vector<int> before = datas().unlockedBodies();
    ItemUnlockPopup& popup = *manager->OpenPopup<ItemUnlockPopup>();
    popup.Init(ClaimType::Shop, stranger, manager, false);
    Seconds(0.5f);
    // The copy has the same contents as body 1, so the lookup goes by the item's identity and not
    // by its values.
    EXPECT_EQ(popup.unlockableContentId(), -1);
    Tap(*popup.m_claimBtn);
    EXPECT_EQ(datas().unlockedBodies(), before) << "no index -1 in the owned list";
    Seconds(2.0f);
    EXPECT_EQ(manager->ActivePopupName(), "") << "it still closes";
}

TEST_F(ItemUnlockPopupTest, AnItemPopupInsideAnotherPopupLeavesItsHostOpen) {
    // A screen may hold its own item popup (the win popup does): the view manager must never take it for the open
    // popup, however often it is shown and whatever manager its caller passes.
    auto* host = manager->OpenPopup<FreeTokenClaimPopup>();
    ItemUnlockPopup& nested = ItemUnlockPopup::Build(host->object());
    // The second showing catches state left by the first, such as a closing that took the nested
    // popup for the manager's own and closed the host.
    for (int showing = 0; showing < 2; ++showing) {
        // The manager did not open this popup, so it is switched on by hand before Init.
        nested.object().SetActive(true);
        nested.Init(ClaimType::Shop, ItemB(), manager, false);
        Seconds(0.5f);
        Tap(*nested.m_claimBtn);
        Seconds(2.0f);
        EXPECT_FALSE(nested.object().activeSelf());
        EXPECT_EQ(manager->ActivePopupName(), "FreeTokenClaimPopup") << "showing " << showing;
    }
}

}  // namespace
}  // namespace Tarvo::Fixtures
