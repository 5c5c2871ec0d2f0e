// The garage announcement: OK plays the close animation, whose end raises the close action once.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "UI/Popups/UnlockGaragePopup.h"

namespace Tarvo::Fixtures {
namespace {

using UnlockGaragePopupTest = PopupFixture;

TEST_F(UnlockGaragePopupTest, OkRaisesTheCloseActionOnceWhenTheAnimationEnds) {
    UnlockGaragePopup& popup = *manager->OpenPopup<UnlockGaragePopup>();
    int raised = 0;
    popup.onClosePopupAction = [&raised] { ++raised; };
    run.Frame();
    EXPECT_TRUE(popup.CanClick());
    EXPECT_TRUE(popup.m_openPS->isPlaying());
    Seconds(0.5f);
    Tap(*popup.m_okBtn);
    EXPECT_FALSE(popup.CanClick());
    EXPECT_EQ(raised, 0) << "not before the animation ends";
    popup.m_okBtn->Click();  // a second press while it closes
    Seconds(0.5f);
    EXPECT_EQ(raised, 1);
    // The popup stays open for its subscriber to close; showing it again takes clicks again.
    EXPECT_EQ(manager->ActivePopupName(), "UnlockGaragePopup");
    manager->ClosePopup<UnlockGaragePopup>();
    manager->OpenPopup<UnlockGaragePopup>();
    run.Frame();
    EXPECT_TRUE(popup.CanClick());
}

}  // namespace
}  // namespace Tarvo::Fixtures
