// The leave popup out of the menu: STAY and the cross close it (declining once), LEAVE asks the game to quit.
#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "UI/Popups/LeaveGamePopup.h"
#include "UI/PushButton.h"
#include "engine/core/Object.h"

namespace Tarvo::Fixtures {
namespace {

// Each test starts with the popup already open: the constructor lets the menu settle, taps its
// back button and only then starts to count declines. A test taps one button and reads the two
// counters, which tell a request to quit from a decline; no test expects both.
class LeaveGamePopupTest : public ShippedGame {
protected:
    LeaveGamePopupTest() {
        Seconds(0.5);
        quit = ApplicationManager::onQuitRequested.Join([this] { ++quits; });
        Tap(Ui()->GetPanel<MainPanel>()->m_backButton->object());
        popup = Ui()->GetPopup<LeaveGamePopup>();
        EXPECT_EQ(Ui()->ActivePopupName(), "LeaveGamePopup");
        // Set once the popup is open, so the count covers answers to this showing alone.
        popup->onDecline = [this] { ++declines; };
    }
    LeaveGamePopup* popup = nullptr;
    int quits = 0;
    int declines = 0;
    // Declared last and so destroyed first, before the counter its callback writes to.
    engine::Subscription quit;
};

TEST_F(LeaveGamePopupTest, StayClosesItAndDeclinesOnce) {
    Tap(popup->m_declineButton->object());
    EXPECT_EQ(Ui()->ActivePopupName(), "");
    EXPECT_EQ(declines, 1);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(Ui()->CurrentPanelName(), "MainPanel");
}

TEST_F(LeaveGamePopupTest, TheCrossClosesItToo) {
    Tap(popup->m_closeButton->object());
    EXPECT_EQ(Ui()->ActivePopupName(), "");
    EXPECT_EQ(declines, 1);
    EXPECT_EQ(quits, 0);
}

TEST_F(LeaveGamePopupTest, LeaveQuitsTheGame) {
    Tap(popup->m_acceptButton->object());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(declines, 0);
}

}  // namespace
}  // namespace Tarvo::Fixtures
