// The lose popup over a running application: the garage button's gate, badge and slide; clicks blocked once a
// way out is chosen; closing leads to the menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "CardsFixture.h"
#include "Core/GameDatas.h"
#include "Services/ZTAnalyticsRecorder.h"
#include "UI/Panels/GamePanel.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Popups/LosePopup.h"
#include "UI/PushButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvo::Fixtures {
namespace {

// Opens the lose popup over the game panel and checks its garage button and its two ways out.
// Saved data set before the popup opens decides the button's state and badge, while simulated time
// moves its slide. Retry and close are tapped through the touch input at the button's centre, so a
// blocked click is met the way a player would meet it. An analytics recorder that lives as long as
// the test counts which clicks got through.
class LosePopupTest : public CardsFixture {
protected:
    // The race panel has to be there first: a retry falls back to it, and closing has to replace
    // it with the menu.
    LosePopupTest() { manager->OpenPanel<GamePanel>(); }
    LosePopup& Open() {
        LosePopup& popup = *manager->OpenPopup<LosePopup>();
        Seconds(0.5);
        return popup;
    }
    // Returns a count, not just whether the event exists, so a tap handled twice shows up as 2.
    int Clicks(const char* name) const {
        return static_cast<int>(std::count_if(events.events().begin(), events.events().end(),
                                              [name](const ZTAnalyticsEvent& e) { return e.name == name; }));
    }

    ZTAnalyticsRecorder events;
};

TEST_F(LosePopupTest, TheGarageButtonShowsItsRankUntilTheGarageOpensAndBadgesOnlyWhenOpen) {
    struct Case {
        bool unlocked;
        std::uint64_t coins;
        bool interactable, badge;
    };
    // The badge needs both conditions: a million coins do not raise it while the garage is locked,
    // nor does an open garage with no coins.
    for (const Case& c : {Case{false, 0, false, false}, Case{false, 1'000'000, false, false},
                          Case{true, 0, true, false}, Case{true, 1'000'000, true, true}}) {
        datas().SetGarageIsUnlocked(c.unlocked);
        datas().SetSoftCurrency(c.coins);
        LosePopup& popup = Open();
        EXPECT_EQ(popup.m_garageBtn->m_texts.front()->text, "RANK " + std::to_string(game().rankToUnlockGarage));
        EXPECT_EQ(popup.m_garageBtn->isInteractable(), c.interactable) << c.unlocked;
        EXPECT_EQ(popup.m_garageNotificationGO->activeSelf(), c.badge) << c.unlocked << " " << c.coins;
        manager->ClosePopup<LosePopup>();
        // Closing runs a hide animation, so the object is switched off at once to let the next
        // case open from a hidden popup.
        popup.object().SetActive(false);
        run.Frame();
    }
}

TEST_F(LosePopupTest, TheGarageButtonWaitsBesideTheWindowThenSlidesIn) {
    LosePopup& popup = *manager->OpenPopup<LosePopup>();
    run.Frame();
    // Bound by reference, so each check below reads the live position and not a copy from the
    // start.
    const engine::ui::RectTransform& rect = *popup.m_garageBtnRectTransform;
    EXPECT_EQ(rect.anchoredPosition, LosePopup::kGarageBtnStartPos);
    // Stops a tenth of a second before the delay ends, when the button must not have moved yet.
    Seconds(LosePopup::kGarageSlideDelay - 0.1f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, LosePopup::kGarageBtnStartPos.x);
    // The first 0.1 uses up the rest of the delay, which puts this check halfway through the
    // slide. The shown place lies to the left, so x must be between the two ends.
    Seconds(0.1f + LosePopup::kGarageSlideDuration * 0.5f);
    EXPECT_LT(rect.anchoredPosition.x, LosePopup::kGarageBtnStartPos.x);
    EXPECT_GT(rect.anchoredPosition.x, LosePopup::kGarageBtnShownX);
    // The extra 0.05 seconds, three frames, carry the slide past its end.
    Seconds(LosePopup::kGarageSlideDuration * 0.5f + 0.05f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, LosePopup::kGarageBtnShownX);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, LosePopup::kGarageBtnStartPos.y);
}

TEST_F(LosePopupTest, ASecondTapOnRetryWhileThePopupHidesDoesNothing) {
    LosePopup& popup = Open();
    Tap(popup.m_retryBtn->object());
    EXPECT_FALSE(popup.CanClick());
    EXPECT_TRUE(popup.object().activeSelf()) << "it leaves through its hide animation";
    // The popup is still active here, so only its click gate can stop these two taps.
    Tap(popup.m_retryBtn->object());
    Tap(popup.m_closeButton->object());
    EXPECT_EQ(Clicks("LosePopup_RetryBtn"), 1);
    EXPECT_EQ(Clicks("CloseButton"), 0);
    Seconds(0.5);
    EXPECT_FALSE(popup.object().activeSelf());
    EXPECT_EQ(manager->currentPanel(), manager->GetPanel<GamePanel>()) << "a retry stays in the race";
}

TEST_F(LosePopupTest, TheCloseButtonLeadsToTheMenu) {
    LosePopup& popup = Open();
    Tap(popup.m_closeButton->object());
    run.Frame();
    // Three frames after the press the popup is already off, unlike the retry, which leaves
    // through its animation.
    EXPECT_FALSE(popup.object().activeSelf());
    EXPECT_EQ(manager->currentPanel(), manager->GetPanel<MainPanel>());
    EXPECT_TRUE(manager->previousPanels().empty());
}

}  // namespace
}  // namespace Tarvo::Fixtures
