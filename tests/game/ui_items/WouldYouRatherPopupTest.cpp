// The chooser between a video and a ticket: when it is skipped, what it shows and counts, which action each button
// runs, the events a ticket logs, and actions that last one showing.
#include <gtest/gtest.h>

#include <string>

#include "PopupFixture.h"
#include "UI/Popups/WouldYouRatherPopup.h"
#include "engine/ui/Text.h"

namespace Tarvo::Fixtures {
namespace {

// Offers a video through the chooser and counts which of three actions ran: watching, using a
// ticket or cancelling. Init decides the path: with skip tickets switched on and at least one
// owned it opens the chooser, otherwise it runs the video action straight away. The tests set
// skipItFeature and the ticket count first, call Offer, tap a button, and then read the counters,
// the manager's active popup and the logged events. The actions belong to one showing, so each
// offer passes them again.
class WouldYouRatherPopupTest : public PopupFixture {
protected:
    // Only looks the popup up. Whether it opens is left to Init, so the tests never call OpenPopup
    // for it.
    WouldYouRatherPopup& popup() { return *manager->GetPopup<WouldYouRatherPopup>(); }
    /// Offers the video through the chooser, counting what each action did.
    void Offer(const std::string& rvName = "RV_Test", bool withCancel = true) {
        // Stays empty when withCancel is false, which stands for a caller with nothing to run on a
        // refusal.
        std::function<void()> cancel;
        if (withCancel) cancel = [this] { ++cancelled; };
        // The ticket action takes the ticket itself; the popup does not take one as well. With 2
        // tickets, two uses therefore end at 0.
        popup().Init([this] { ++watched; }, [this] {
            ApplicationManager::RemoveSkipTokens(1);
            ++ticketed;
        }, rvName, cancel);
        Seconds(0.5f);
    }
    int watched = 0;
    int ticketed = 0;
    int cancelled = 0;
};

TEST_F(WouldYouRatherPopupTest, WithoutTicketsOrWithThemSwitchedOffTheVideoStartsAtOnce) {
    struct Case {
        int skipItFeature;
        std::uint64_t tickets;
        bool chooser;
    };
    // Only feature 1 with 2 tickets meets both conditions. The case that opens the chooser has to
    // come last: the opened count is not reset between cases, so a later case expecting 0 would
    // find 1.
    for (const Case& c : {Case{0, 5, false}, Case{1, 0, false}, Case{0, 0, false}, Case{1, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.skipItFeature) + " / " + std::to_string(c.tickets));
        game().skipItFeature = c.skipItFeature;
        datas().SetTotalSkipItTokens(c.tickets);
        watched = 0;
        Offer();
        EXPECT_EQ(watched, c.chooser ? 0 : 1);
        EXPECT_EQ(manager->ActivePopupName(), c.chooser ? "WouldYouRatherPopup" : "");
        EXPECT_EQ(datas().totalSkipTicketWyrOpened(), c.chooser ? 1 : 0);
        // Clears the chooser if it opened, so that no popup carries over into the next case.
        manager->CloseActivePopup(true);
    }
}

TEST_F(WouldYouRatherPopupTest, TheChooserShowsItsTextsAndCountsItsOpenings) {
    game().skipItFeature = 1;
    datas().SetTotalSkipItTokens(3);
    Offer();
    EXPECT_EQ(popup().m_titleText->text, "Watch an Ad or use a Ticket");
    EXPECT_EQ(popup().m_subText->text, "USE SKIP IT TICKETs & get rewards without watching ads");
    EXPECT_EQ(popup().m_claimBtnText->text, "USE TICKET");
    EXPECT_EQ(popup().m_claimSkipTokenBtn->object().name(), "WouldYouRatherPopup_SkipTicket_UseBtn");
    manager->CloseActivePopup(true);
    Offer();
    EXPECT_EQ(datas().totalSkipTicketWyrOpened(), 2);
    ASSERT_EQ(DesignEvents("SkipTicketWyrOpened"), 2);
    float last = 0.0f;
    // Keeps the value of the latest matching event, which is the second opening's, so it should
    // read 2 and not 1.
    for (const auto& e : events.events()) {
        if (e.name == "SkipTicketWyrOpened") last = e.value;
    }
    EXPECT_EQ(last, 2.0f) << "the event carries the count";
}

// Each pass makes a fresh offer, since the choice closes the chooser and uses up its actions. The
// totals must grow by exactly one per pass: 1, then 2.
TEST_F(WouldYouRatherPopupTest, ATicketUsedTwiceLogsOneEventPerUse) {
    game().skipItFeature = 1;
    datas().SetTotalSkipItTokens(2);
    for (int use = 1; use <= 2; ++use) {
        Offer();
        Tap(*popup().m_claimSkipTokenBtn);
        EXPECT_EQ(ticketed, use);
        EXPECT_EQ(manager->ActivePopupName(), "") << "closed at once";
        EXPECT_EQ(DesignEvents("SkipTicketUsed:RV_Test"), use);
        EXPECT_EQ(DesignEvents("WouldYouRatherPopup_SkipTicket_UseBtn"), use);
    }
    EXPECT_EQ(watched, 0);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(datas().totalSkipItTokens(), 0u);
    // Without tickets left, the next offer is the video itself.
    Offer();
    EXPECT_EQ(watched, 1);
}

TEST_F(WouldYouRatherPopupTest, WatchingRunsTheVideoActionAndNoTicketEvent) {
    game().skipItFeature = 1;
    datas().SetTotalSkipItTokens(1);
    Offer();
    Tap(*popup().m_claimRVBtn);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(ticketed, 0);
    EXPECT_EQ(manager->ActivePopupName(), "");
    EXPECT_EQ(DesignEvents("SkipTicketUsed:RV_Test"), 0);
    EXPECT_EQ(datas().totalSkipItTokens(), 1u);
}

TEST_F(WouldYouRatherPopupTest, AnUnnamedOfferLogsNoTicketEvent) {
    game().skipItFeature = 1;
    datas().SetTotalSkipItTokens(1);
    Offer("");
    Tap(*popup().m_claimSkipTokenBtn);
    EXPECT_EQ(ticketed, 1);
    EXPECT_EQ(DesignEvents("SkipTicketUsed:"), 0);
}

TEST_F(WouldYouRatherPopupTest, NoThanksCancelsOnceAndClosesAfterItsAnimation) {
    game().skipItFeature = 1;
    datas().SetTotalSkipItTokens(1);
    Offer();
    Tap(*popup().m_noThanksBtn);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(manager->ActivePopupName(), "WouldYouRatherPopup") << "the close animation plays first";
    // This tap lands while the popup is still closing, when a button left attached would cancel a
    // second time.
    Tap(*popup().m_noThanksBtn);
    EXPECT_EQ(cancelled, 1) << "detached on its first press";
    Seconds(0.5f);
    EXPECT_EQ(manager->ActivePopupName(), "");
    EXPECT_EQ(watched + ticketed, 0);
}

// Covers both ways an action could outlive its showing: a showing left without a choice, and a
// later offer that brings fewer actions than the one before.
TEST_F(WouldYouRatherPopupTest, ActionsLastOneShowing) {
    game().skipItFeature = 1;
    datas().SetTotalSkipItTokens(2);
    Offer();
    manager->CloseActivePopup(true);  // left without a choice
    // The next offer brings no cancel action; the first one's is gone with its showing.
    Offer("RV_Test", false);
    // A cancel action kept from the first offer would run here and raise the count to 1.
    Tap(*popup().m_noThanksBtn);
    Seconds(0.5f);
    EXPECT_EQ(cancelled, 0);
    Offer();
    Tap(*popup().m_claimRVBtn);
    EXPECT_EQ(watched, 1) << "one showing, one action";
}

}  // namespace
}  // namespace Tarvo::Fixtures
