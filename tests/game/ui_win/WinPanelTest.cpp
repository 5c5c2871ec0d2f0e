/*
 * Drives the win screen and the win popup over a fixture without a race level, checking the
 * amounts offered and paid, the gauge and what opens next. Open and OpenPopup raise the saved
 * level and gift counts before showing the view, since it reads them as a win already recorded,
 * then run one frame. The tests step game time with Run to moments between the animation's stages,
 * tap a collect button and read the outcome from datas and manager. Run lengths add up within a
 * test, so changing one moves the later checks too.
 */
#include <gtest/gtest.h>

#include "UI/Panels/BonusCardsPanel.h"
#include "UI/Panels/ItemUnlockGauge.h"
#include "UI/Panels/LeaderboardPanel.h"
#include "UI/Panels/WinPanel.h"
#include "UI/Popups/ItemUnlockPopup.h"
#include "UI/Popups/WinPopup.h"
#include "UI/PushButton.h"
#include "WinFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvo::Fixtures {
namespace {

/// A classic win just recorded (no race level here, so no coins were collected in it).
class WinPanelTest : public WinFixture {
protected:
    // The counts must rise before OpenPanel: the level text and the gauge's start come from them.
    // From a fresh save the first call gives "LEVEL 1". Calling it again records another win.
    WinPanel& Open() {
        datas->SetTotalLevelDoneCount(datas->totalLevelDoneCount() + 1);
        datas->SetLevelGiftProgression(datas->levelGiftProgression() + 1);
        WinPanel* panel = manager->OpenPanel<WinPanel>();
        EXPECT_NE(panel, nullptr);
        runner.Frame();
        return *panel;
    }
    // A null reference counts as not shown, and so does an active button under a hidden parent.
    static bool Shown(const engine::Ref<PushButton>& b) { return b && b->object().activeInHierarchy(); }
    static std::string Label(const engine::Ref<PushButton>& b) { return b->m_texts.front()->text; }
    float ButtonsScale(const WinPanel& panel) const { return panel.m_btnContainer->transform().localScale().x; }
};

TEST_F(WinPanelTest, TheBigCollectPaysWhatItReadsFiveTimesTheRaceAndLeadsToTheBonusCards) {
    WinPanel& panel = Open();
    EXPECT_EQ(panel.m_textLevel->text, "LEVEL 1");
    EXPECT_EQ(panel.m_titleTextArray.back()->text, "CLEAR");
    EXPECT_EQ(panel.m_currencyGainedTxt->text, "+50");
    EXPECT_FALSE(Shown(panel.m_bigCollectBtn));
    // Long enough for the gauge to fill and for the buttons to grow in after it; a tap needs the
    // button present.
    Run(4.5f);
    ASSERT_TRUE(Shown(panel.m_bigCollectBtn));
    EXPECT_FALSE(Shown(panel.m_normalCollectBtn)) << "a classic win offers the big collect alone";
    // No coins were collected, so the race is worth 5 x 10 = 50, and the big collect offers 5 x 50
    // = 250.
    EXPECT_EQ(Label(panel.m_bigCollectBtn), "250");
    EXPECT_EQ(datas->softCurrency(), 0u) << "nothing is paid before the collect";

    Tap(panel.m_bigCollectBtn->object());
    EXPECT_EQ(datas->softCurrency(), 250u) << "the whole amount at once";
    // The label counts down over about a second, so halfway it reads near 125. The wide 80 to 170
    // window leaves room for frame rounding.
    Run(0.5f);
    const int midway = std::stoi(Label(panel.m_bigCollectBtn));
    EXPECT_GT(midway, 80);
    EXPECT_LT(midway, 170);
    Tap(panel.m_bigCollectBtn->object());
    EXPECT_EQ(datas->softCurrency(), 250u) << "a second tap during the count pays nothing";
    // 1.05 s after the first tap the count has just run out. If the second tap had restarted it,
    // the label would still be well above zero.
    Run(0.55f);
    EXPECT_EQ(Label(panel.m_bigCollectBtn), "0");
    EXPECT_EQ(manager->CurrentPanelName(), "WinPanel") << "the count ends, a pause, then it closes";
    Run(1.0f);
    EXPECT_EQ(manager->CurrentPanelName(), "BonusCardsPanel");
    // The next panel becomes the root with an empty history, so there is no way back to a reward
    // already collected.
    EXPECT_EQ(manager->rootPanel(), manager->GetPanel<BonusCardsPanel>());
    EXPECT_TRUE(manager->previousPanels().empty());
}

TEST_F(WinPanelTest, WithTheWorldRankingOnTheCollectLeadsToIt) {
    config.game.useLeaderboard = true;
    WinPanel& panel = Open();
    Run(4.5f);
    Tap(panel.m_bigCollectBtn->object());
    EXPECT_EQ(datas->softCurrency(), 250u);
    Run(2.5f);
    EXPECT_EQ(manager->CurrentPanelName(), "LeaderboardPanel");
    EXPECT_EQ(manager->rootPanel(), manager->GetPanel<LeaderboardPanel>());
}

TEST_F(WinPanelTest, WithEveryItemOwnedTheGaugeStaysHiddenAndTheBigCollectComesAfterHalfASecond) {
    // Items are unlocked before the panel opens because the gauge picks its reward on showing;
    // with none left to win, the buttons don't wait for a fill.
    UnlockEveryRandomItem();
    WinPanel& panel = Open();
    EXPECT_FALSE(panel.m_itemUnlockManager->object().activeSelf());
    EXPECT_EQ(panel.m_currentGaugeReward, nullptr);
    // The show animation's cue comes at 0.95 s; the buttons wait 0.5 s, then grow for 0.4 s.
    Run(1.0f);
    EXPECT_TRUE(Shown(panel.m_bigCollectBtn));
    // At 1.4 s only 0.45 s have passed since the cue, so the buttons are active but still at scale
    // 0. Growth ends at 0.95 + 0.5 + 0.4 = 1.85 s, just before the last check at 1.9 s.
    Run(0.4f);
    EXPECT_FLOAT_EQ(ButtonsScale(panel), 0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(ButtonsScale(panel), 1.0f);
}

TEST_F(WinPanelTest, ACollectOfNothingStillCountsDownAndCloses) {
    // With a gain of 0 both the race and its multiple are 0. The count must still reach its end,
    // or the player would be stuck on the screen.
    config.game.softGainByCollectible = 0;
    WinPanel& panel = Open();
    Run(4.5f);
    EXPECT_EQ(Label(panel.m_bigCollectBtn), "0");
    Tap(panel.m_bigCollectBtn->object());
    Run(2.0f);
    EXPECT_EQ(manager->CurrentPanelName(), "BonusCardsPanel");
}

TEST_F(WinPanelTest, TheFourthWinFillsTheGaugeAndHandsOverItsItem) {
    // Open raises this to 4. Three wins came before this one in the round of four, so the gauge
    // starts at 75% and this win completes it.
    datas->SetLevelGiftProgression(3);
    WinPanel& panel = Open();
    const UnlockableContentScriptable* reward = panel.m_currentGaugeReward;
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(panel.m_itemUnlockManager->m_completionPercentTxt->text, "75%");
    Run(2.0f);
    EXPECT_EQ(manager->ActivePopupName(), "") << "the burst plays first";
    Run(1.3f);
    EXPECT_EQ(manager->ActivePopupName(), "ItemUnlockPopup");
    EXPECT_EQ(manager->CurrentPanelName(), "WinPanel");
    EXPECT_TRUE(Shown(panel.m_bigCollectBtn));
    // Not claimed yet, so the next showing keeps the same item in view.
    manager->CloseActivePopup(true);
    // Another panel has to come in between so that the second Open is a real new showing, which
    // chooses the gauge's reward again.
    manager->OpenPanel<BonusCardsPanel>();
    Open();
    EXPECT_EQ(panel.m_currentGaugeReward, reward);
}

/// The win popup in place of the win screen.
class WinPopupTest : public WinPanelTest {
protected:
    // Records the win as Open does, but shows it through the manager's popups, so the tests check
    // ActivePopupName instead of the current panel.
    WinPopup& OpenPopup() {
        datas->SetTotalLevelDoneCount(datas->totalLevelDoneCount() + 1);
        datas->SetLevelGiftProgression(datas->levelGiftProgression() + 1);
        WinPopup* popup = manager->OpenPopup<WinPopup>();
        EXPECT_NE(popup, nullptr);
        runner.Frame();
        return *popup;
    }
};

TEST_F(WinPopupTest, TheTripleCollectPaysWhatItReadsAndClosesThePopup) {
    WinPopup& popup = OpenPopup();
    EXPECT_EQ(popup.m_titleTexts.back()->text, "LEVEL\nCLEAR");
    Run(3.5f);
    ASSERT_TRUE(Shown(popup.m_tripleCollectBtn));
    EXPECT_FALSE(Shown(popup.m_normalCollectBtn));
    // Three times the race's 50; the popup multiplies by 3 where the panel multiplies by 5.
    EXPECT_EQ(Label(popup.m_tripleCollectBtn), "150");
    Tap(popup.m_tripleCollectBtn->object());
    EXPECT_EQ(datas->softCurrency(), 150u);
    Run(1.6f);
    EXPECT_EQ(manager->ActivePopupName(), "");
}

TEST_F(WinPopupTest, TheFourthWinShowsTheItemOverThePopupWhichStaysOpen) {
    datas->SetLevelGiftProgression(3);
    WinPopup& popup = OpenPopup();
    Run(3.8f);
    // The popup shows the item in a child of its own and not through the manager, so the active
    // popup's name stays "WinPopup".
    ASSERT_TRUE(popup.m_itemUnlockPopup);
    EXPECT_TRUE(popup.m_itemUnlockPopup->object().activeSelf());
    EXPECT_EQ(manager->ActivePopupName(), "WinPopup");
    EXPECT_TRUE(Shown(popup.m_tripleCollectBtn));
}

TEST_F(WinPopupTest, OtherWinsFillAQuarterAndShowNoItem) {
    // The gift count goes from 0 to 1, so the gauge starts empty and one step of four brings it to
    // 25%.
    WinPopup& popup = OpenPopup();
    Run(4.0f);
    EXPECT_EQ(popup.m_gauge->m_completionPercentTxt->text, "25%");
    EXPECT_FALSE(popup.m_itemUnlockPopup->object().activeSelf());
    EXPECT_TRUE(Shown(popup.m_tripleCollectBtn));
}

}  // namespace
}  // namespace Tarvo::Fixtures
