// The tournament map over a running application: the counter, the cooldown, the drawn opponent, its prize and
// the map's framing.
#include <gtest/gtest.h>

#include "TournamentFixture.h"
#include "UI/Map/FederationTerritory.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Panels/TournamentPanel.h"
#include "UI/Popups/UnlockTournamentPopup.h"
#include "UI/PushButton.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvo::Fixtures {
namespace {

class TournamentPanelTest : public TournamentFixture {
protected:
    /// Opens the map (again, from the menu, when it is open) and runs `seconds` of frames.
    TournamentPanel& Open(float seconds = 0.5f) {
        // Going through the menu makes the map open afresh, so a test can change the saved data
        // and call Open again to see it applied. Tests keep their first panel reference across
        // such calls, which relies on the manager reusing the panel.
        manager->OpenPanel<MainPanel>();
        TournamentPanel& panel = *manager->OpenPanel<TournamentPanel>();
        // The extra frame means that even 0 seconds runs one: 0.5 s gives 31 frames and 2 s gives
        // 121.
        run.RunFrames(static_cast<int>(seconds * 60.0f) + 1);
        return panel;
    }
    static bool Shown(const engine::Ref<PushButton>& button) { return button->object().activeSelf(); }
    // The item is shown or hidden through the image's parent, so the image's own flag would tell
    // nothing here.
    static bool ItemShown(const TournamentPanel& panel) { return panel.m_rewardImg->object().parent()->activeSelf(); }
};

TEST_F(TournamentPanelTest, ACooldownEndingWhileTheMapIsOpenDrawsAnOpponentAndHidesTheCountdown) {
    Launch();
    datas().SetTournamentIsUnlocked(true);
    // The value is the moment the cooldown ends, not a duration. The clock stands still at kNow,
    // so the frames run by Open use up none of the three seconds.
    datas().SetTournamentCooldownRemainingTime(kNow + 3);
    TournamentPanel& panel = Open();
    EXPECT_FALSE(panel.isCoolDownFinished());
    // No opponent may be drawn while the cooldown runs.
    EXPECT_EQ(datas().lastRndOpponentNationIndex(), -1);
    EXPECT_TRUE(Shown(panel.m_RV_skipCooldownBtn));
    EXPECT_EQ(panel.m_RV_skipCooldownBtn->m_texts.front()->text, "00:00:03");
    EXPECT_FALSE(Shown(panel.m_playBtn));
    EXPECT_FALSE(Shown(panel.m_RV_ChangeFederationBtn));

    SetNow(kNow + 1);
    run.RunFrames(1);
    EXPECT_EQ(panel.m_RV_skipCooldownBtn->m_texts.front()->text, "00:00:02");
    // Exactly zero seconds are left now, and that already counts as finished.
    SetNow(kNow + 3);
    run.RunFrames(1);
    EXPECT_TRUE(panel.isCoolDownFinished());
    const int drawn = datas().lastRndOpponentNationIndex();
    // Stops the test on -1, which would turn into a huge index in the cast below.
    ASSERT_GE(drawn, 0);
    EXPECT_FALSE(Shown(panel.m_RV_skipCooldownBtn));
    EXPECT_TRUE(Shown(panel.m_playBtn));
    EXPECT_TRUE(Shown(panel.m_RV_ChangeFederationBtn));
    EXPECT_TRUE(panel.m_nations[static_cast<std::size_t>(drawn)]->isSelected());
    // A second and a half, for both cards to fade in completely.
    run.RunFrames(90);
    EXPECT_FLOAT_EQ(panel.m_opponentFedCanvasGr->alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel.m_rewardCanvasGr->alpha, 1.0f);
}

TEST_F(TournamentPanelTest, TheCupCounterTurnsGoldExactlyWhenEveryNationIsBeaten) {
    Launch();
    // A running cooldown keeps the panel from drawing an opponent, so only what the test sets is
    // on show.
    datas().SetTournamentCooldownRemainingTime(kNow + 100);
    datas().SetNationsDefeated({0, 2});
    TournamentPanel& panel = Open();
    EXPECT_EQ(panel.m_cupCounterTxt->text, "2/3");
    EXPECT_EQ(panel.m_cupCounterTxt->color, glm::vec4(1.0f));
    EXPECT_EQ(panel.m_cupCounterImage->color, glm::vec4(1.0f));
    // The same two nations plus the last one, out of order: the count decides, not the sequence.
    datas().SetNationsDefeated({0, 2, 1});
    Open();
    EXPECT_EQ(panel.m_cupCounterTxt->text, "3/3");
    EXPECT_EQ(panel.m_cupCounterTxt->color, TournamentPanel::kGold);
    EXPECT_EQ(panel.m_cupCounterImage->color, TournamentPanel::kGold);
}

TEST_F(TournamentPanelTest, TheStatusesShowAFlagOrATick) {
    Launch();
    datas().SetTournamentCooldownRemainingTime(kNow + 100);
    datas().SetNationsDefeated({1});
    TournamentPanel& panel = Open();
    for (int n = 0; n < 3; ++n) {
        const FederationTerritory& t = *panel.m_nations[static_cast<std::size_t>(n)];
        EXPECT_EQ(t.m_tickGO->activeSelf(), n == 1) << n;
        EXPECT_EQ(t.m_flagGO->activeSelf(), n != 1) << n;
    }
    EXPECT_TRUE(panel.CanClick());
}

TEST_F(TournamentPanelTest, TheCardShowsThePrizeAndTheNationsItemWhileItIsLocked) {
    Launch();
    datas().SetTournamentCooldownRemainingTime(kNow + 100);
    datas().SetLastRndOpponentNationIndex(0);  // Alba, its prize the locked tournament body "C"
    TournamentPanel& panel = Open();
    // Nothing is beaten yet, so the prize is the base of 550 + 0 × 200.
    EXPECT_EQ(panel.m_coinsRewardText->text, "+550");
    EXPECT_EQ(panel.m_opponentNameTxt->text, "Alba");
    EXPECT_TRUE(ItemShown(panel));
    EXPECT_FLOAT_EQ(panel.m_horizontalLayoutGroup->spacing, 50.0f);

    datas().SetNationsDefeated({2});
    Open();
    // One other nation is beaten and Alba is not: 550 + 1 × 200 = 750.
    EXPECT_EQ(panel.m_coinsRewardText->text, "+750");
    datas().SetNationsDefeated({2, 0});
    datas().UnlockContent(UnlockableContentType::BODY, 2);
    Open();
    // Alba is now among the beaten, so the flat 500 applies and not 550 + 2 × 200 = 950.
    EXPECT_EQ(panel.m_coinsRewardText->text, "+500");
    EXPECT_FALSE(ItemShown(panel)) << "the item is won already";
    // The gap of 50 separates coins and item; with the coins alone it must close.
    EXPECT_FLOAT_EQ(panel.m_horizontalLayoutGroup->spacing, 0.0f);

    datas().SetLastRndOpponentNationIndex(1);  // Brava: an RV wheel, owned from the start
    Open();
    EXPECT_FALSE(ItemShown(panel));
}

TEST_F(TournamentPanelTest, TheMapEasesToTheDrawnNationsFraming) {
    Launch();
    datas().SetTournamentCooldownRemainingTime(kNow + 100);
    // Two seconds let the map settle on the framing without an opponent, which is the known start
    // for the move checked below.
    TournamentPanel& panel = Open(2.0f);
    engine::ui::RectTransform& map = *panel.m_worldMapRect;
    EXPECT_NEAR(map.anchoredPosition.x, panel.m_noOppWorldMapZoomOffset.x, 0.5f);
    EXPECT_NEAR(map.object().transform().localScale().x, panel.m_noOppWorldMapZoomLvl, 0.01f);
    datas().SetLastRndOpponentNationIndex(2);  // Corra: zoom 2.5 at (0, -300)
    // Only seven frames, so that the zoom is caught on its way. A much shorter ease would have
    // finished by now and fail the upper bound.
    Open(0.1f);
    const float halfway = map.object().transform().localScale().x;
    EXPECT_GT(halfway, panel.m_noOppWorldMapZoomLvl);
    EXPECT_LT(halfway, 2.5f) << "eased, not jumped";
    run.RunFrames(120);
    EXPECT_NEAR(map.object().transform().localScale().x, 2.5f, 0.01f);
    EXPECT_NEAR(map.anchoredPosition.y, -300.0f, 0.5f);
}

TEST_F(TournamentPanelTest, TheUnlockAnnouncementsOkLeadsOntoTheMapOnceItsCloseAnimationHasPlayed) {
    Launch();
    datas().SetGarageIsUnlocked(true);
    // The rank is set to exactly the threshold, which must be enough to unlock.
    datas().SetPlayerRank(static_cast<std::uint64_t>(ApplicationManager::config().game.rankToUnlockTournament));
    manager->OpenPanel<MainPanel>();
    run.RunFrames(90);
    ASSERT_EQ(manager->ActivePopupName(), "UnlockTournamentPopup");
    // The unlock is already saved while the announcement is up, before OK is tapped.
    EXPECT_TRUE(datas().tournamentIsUnlocked());
    auto& popup = *manager->GetPopup<UnlockTournamentPopup>();
    popup.m_okBtn->Click();
    EXPECT_FALSE(popup.CanClick()) << "one OK only";
    run.RunFrames(2);
    EXPECT_EQ(manager->ActivePopupName(), "UnlockTournamentPopup") << "the close animation plays first";
    // With the two frames above this gives the close animation just over a second; only then may
    // the popup be gone and the map open.
    run.RunFrames(60);
    EXPECT_EQ(manager->ActivePopupName(), "");
    EXPECT_EQ(manager->CurrentPanelName(), "TournamentPanel");
}

}  // namespace
}  // namespace Tarvo::Fixtures
