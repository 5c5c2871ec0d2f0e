/*
 * Checks the race HUD in two parts. The static rules for bar positions, crowns, bonus levels,
 * hints and titles are called as plain functions, without a scene. The fixture then opens the real
 * panel through the UI manager and raises the level's and game manager's events, so that those
 * rules are seen through markers, texts and fades. The last tests follow the ways from the race
 * back to the menu.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Core/GameManager.h"
#include "Core/MainSceneManager.h"
#include "UI/Panels/GamePanel.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Popups/LosePopup.h"
#include "UI/Popups/WinPopup.h"
#include "UI/PushButton.h"
#include "UiFixture.h"
#include "World/Level.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Tarvo::Fixtures {
namespace {

// The fraction is the distance from the start over the course length, (35 - 10) / 100 = 0.25, held
// between 0 and 1. A course without length would divide by zero, so it has to give 0.
TEST(GamePanelRules, CheckpointsOutsideTheCourseSitAtTheBarsEnds) {
    struct Row {
        float checkpoint, fraction;
    };
    // A course from x 10 to x 110.
    for (const Row& r : {Row{-50.0f, 0.0f}, Row{10.0f, 0.0f}, Row{35.0f, 0.25f}, Row{110.0f, 1.0f}, Row{400.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(GamePanel::CheckpointFraction(r.checkpoint, 10.0f, 110.0f), r.fraction) << r.checkpoint;
    }
    EXPECT_FLOAT_EQ(GamePanel::CheckpointFraction(5.0f, 10.0f, 10.0f), 0.0f) << "a course without length";
}

// The arguments are the bar's start and end, the fraction and the marker's width. The reachable
// end is 820 - 54 / 2 = 793, so half the way from 0 is 396.5, and a full fraction gives 793
// whatever the start.
TEST(GamePanelRules, MarkersStopHalfTheirWidthBeforeTheFlag) {
    EXPECT_FLOAT_EQ(GamePanel::MarkerX(0.0f, 820.0f, 0.0f, 54.0f), 0.0f);
    EXPECT_FLOAT_EQ(GamePanel::MarkerX(0.0f, 820.0f, 0.5f, 54.0f), 396.5f);
    EXPECT_FLOAT_EQ(GamePanel::MarkerX(20.0f, 820.0f, 1.0f, 54.0f), 793.0f);
}

// A negative opponent fraction means there is nobody to compare with. The result is then empty,
// which is different from false, where an opponent leads.
TEST(GamePanelRules, TheCrownGoesToTheLeaderAndATieCrownsThePlayer) {
    EXPECT_EQ(GamePanel::PlayerLeads(0.5f, 0.5f), std::optional<bool>(true));
    EXPECT_EQ(GamePanel::PlayerLeads(0.6f, 0.5f), std::optional<bool>(true));
    EXPECT_EQ(GamePanel::PlayerLeads(0.4f, 0.5f), std::optional<bool>(false));
    EXPECT_EQ(GamePanel::PlayerLeads(0.4f, -1.0f), std::nullopt) << "no opponents";
}

TEST(GamePanelRules, TheBonusGroupShowsOnTheSecondLevelOfEveryWorldButNeverInATournament) {
    for (int done = 0; done < 12; ++done) {
        // The argument counts finished levels, so 1 means the second level is being played. With
        // four levels to a world, the same place comes round at 5 and 9.
        EXPECT_EQ(GamePanel::ShowsBonus(done, false), done == 1 || done == 5 || done == 9) << done;
        EXPECT_FALSE(GamePanel::ShowsBonus(done, true)) << done;
    }
}

// The argument is again the number of finished levels. The value is the wait before the hint first
// shows, and an empty one means that it does not show at all.
TEST(GamePanelRules, TheHintShowsAtOnceOnTheFirstLevelLaterOnTheNextThreeAndNeverFromTheFifth) {
    EXPECT_EQ(GamePanel::HintFirstWait(0), std::optional<float>(0.0f));
    for (int p : {1, 2, 3}) EXPECT_EQ(GamePanel::HintFirstWait(p), std::optional<float>(GamePanel::kHintIdle)) << p;
    for (int p : {4, 5, 40}) EXPECT_EQ(GamePanel::HintFirstWait(p), std::nullopt) << p;
}

// The number shown is one more than the levels finished, 41 giving 42. The nation counts only in a
// tournament and is written in capitals.
TEST(GamePanelRules, TitleNamesTheLevelOrTheNationsCup) {
    EXPECT_EQ(GamePanel::Title(0, false, ""), "LEVEL 1");
    EXPECT_EQ(GamePanel::Title(41, false, "Japan"), "LEVEL 42");
    EXPECT_EQ(GamePanel::Title(41, true, "Japan"), "JAPAN CUP");
    EXPECT_EQ(GamePanel::Title(41, true, ""), "LEVEL 42") << "a tournament without a nation drawn";
}

/// The HUD over the main scene's views, with the scene controller that leads back to the menu (no screen fade
/// here, so the swap is at once).
class GamePanelTest : public UiFixture {
protected:
    GamePanelTest() {
        auto& controller = scene.CreateObject("MainSceneManager").AddComponent<MainSceneManager>();
        // The controller and the manager are linked in both directions before the HUD opens,
        // because the way back to the menu needs both.
        controller.uiManager = *manager;
        manager->sceneManager = controller;
        runner.Frame();
        hud = manager->OpenPanel<GamePanel>();
        runner.Frame();
    }
    // An empty reference counts as inactive, and only the object's own flag is read, not that of
    // its parents.
    bool Active(const engine::Ref<engine::Object>& o) const { return o && o->activeSelf(); }

    GamePanel* hud = nullptr;
};

TEST_F(GamePanelTest, MarkersFollowTheFractionsAndWithoutOpponentsTheOpponentsSideStays) {
    Level::OnUpdateCarPos.Raise(0.5f, 0.5f);
    EXPECT_TRUE(Active(hud->m_carCrownGO));
    EXPECT_FALSE(Active(hud->m_firstAICrownGO));
    const float half = hud->m_carImagePos->anchoredPosition.x;
    EXPECT_GT(half, 0.0f);
    EXPECT_FLOAT_EQ(hud->m_firstAIImagePos->anchoredPosition.x, half);

    Level::OnUpdateCarPos.Raise(0.3f, 0.6f);
    EXPECT_FALSE(Active(hud->m_carCrownGO));
    EXPECT_TRUE(Active(hud->m_firstAICrownGO));
    const float ai = hud->m_firstAIImagePos->anchoredPosition.x;

    // The negative opponent fraction moves only the player's marker. The opponent's marker and
    // both crowns keep what the previous event set, even though the player is now at 0.9.
    Level::OnUpdateCarPos.Raise(0.9f, -1.0f);
    EXPECT_GT(hud->m_carImagePos->anchoredPosition.x, half);
    EXPECT_FLOAT_EQ(hud->m_firstAIImagePos->anchoredPosition.x, ai);
    EXPECT_FALSE(Active(hud->m_carCrownGO));
    EXPECT_TRUE(Active(hud->m_firstAICrownGO));
}

TEST_F(GamePanelTest, TheRacesCoinsCountAndFadeInFromZeroAtEveryShowing) {
    EXPECT_EQ(hud->m_levelCurrencyText->text, "0");
    runner.RunFrames(40);
    EXPECT_FLOAT_EQ(hud->m_levelCurrencyGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(hud->m_bonusCurrencyGroup->alpha, 0.0f) << "the first level is no bonus level";
    Level::OnCurrencyUpdate.Raise(35);
    EXPECT_EQ(hud->m_levelCurrencyText->text, "35");
    // Opening another panel in between makes the next opening a new showing. No frame runs after
    // it, so the text and the alpha must be reset by the opening itself.
    manager->OpenPanel<MainPanel>();
    manager->OpenPanel<GamePanel>();
    EXPECT_EQ(hud->m_levelCurrencyText->text, "0");
    EXPECT_FLOAT_EQ(hud->m_levelCurrencyGroup->alpha, 0.0f);
}

TEST_F(GamePanelTest, OnTheFirstLevelTheHintShowsAtOnceAndHidesAtTheFirstTouch) {
    runner.RunFrames(40);
    ASSERT_TRUE(Active(hud->m_tutoGO));
    EXPECT_FLOAT_EQ(hud->m_tutoUICanvasGroup->alpha, 1.0f);
    engine::TouchInput::Of(scene).PointerDown({960.0f, 700.0f});
    runner.RunFrames(30);
    EXPECT_FLOAT_EQ(hud->m_tutoUICanvasGroup->alpha, 0.0f);
    engine::TouchInput::Of(scene).PointerUp({960.0f, 700.0f});
    // The wait starts again at the release. After 300 frames, 5 s, the hint must still be hidden;
    // 90 more make 6.5 s, which leaves half a second for the fade after the sixth.
    runner.RunFrames(5 * 60);
    EXPECT_FLOAT_EQ(hud->m_tutoUICanvasGroup->alpha, 0.0f) << "six untouched seconds before it comes back";
    runner.RunFrames(90);
    EXPECT_FLOAT_EQ(hud->m_tutoUICanvasGroup->alpha, 1.0f);
}

TEST_F(GamePanelTest, BackLeadsToTheMenuAsTheRootMidRaceAndDoesNothingAfterTheFinish) {
    runner.RunFrames(40);  // the top bar has slid in
    EXPECT_FALSE(hud->OnBackAction());
    Tap(hud->m_restartBtn->object());
    EXPECT_EQ(manager->CurrentPanelName(), "MainPanel");
    // With no previous panels the menu is the root, so going back from it cannot return to the
    // race that was left.
    EXPECT_TRUE(manager->previousPanels().empty());

    manager->OpenPanel<GamePanel>();
    GameManager::OnLevelEnd.Raise(false);
    EXPECT_EQ(manager->ActivePopupName(), "LosePopup");
    // Called directly because the result popup is already open. The frame after it gives a wrong
    // change of panel the chance to show.
    hud->BackToMenu();
    runner.Frame();
    EXPECT_EQ(manager->CurrentPanelName(), "GamePanel");
    EXPECT_EQ(manager->ActivePopupName(), "LosePopup");
}

TEST_F(GamePanelTest, TheResultPopupHandsOverToTheMenuWhenClosed) {
    // Winning and losing run through the same fixture, so the second pass also checks that the HUD
    // can be opened again after a finished race.
    for (const bool win : {true, false}) {
        manager->OpenPanel<GamePanel>();
        GameManager::OnLevelEnd.Raise(win);
        ASSERT_EQ(manager->ActivePopupName(), win ? "WinPopup" : "LosePopup");
        manager->CloseActivePopup(true);
        runner.Frame();
        EXPECT_EQ(manager->CurrentPanelName(), "MainPanel") << win;
        EXPECT_TRUE(manager->previousPanels().empty()) << win;
    }
}

}  // namespace
}  // namespace Tarvo::Fixtures
