// The main menu over a running application: rank gates, badges, the sequence each showing plays, the world strip.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/ApplicationManager.h"
#include "Core/UtcClock.h"
#include "FixtureCatalogue.h"
#include "TempDataFolder.h"
#include "UI/MainSceneUI.h"
#include "UI/MainSceneUIManager.h"
#include "UI/Panels/LevelProgressionContainer.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Panels/ShopPanel.h"
#include "UI/Popups/FreeTokenClaimPopup.h"
#include "UI/Popups/ItemUnlockPopup.h"
#include "UI/Popups/UnlockGaragePopup.h"
#include "UI/PushButton.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo::Fixtures {
namespace {

using Sequence = MainPanel::Sequence;

// With 4 levels to a world and 7 worlds, the world is done / 4 wrapped at 7 and the slot is done %
// 4. 27 levels give world 6, slot 3, and the next picture wraps to 0; 28 start again at world 0,
// slot 0.
TEST(LevelProgressionTest, WorldPicturesAndCurrentSlot) {
    struct Case {
        int done, world, next, current;
    };
    for (const Case& c : {Case{0, 0, 1, 0}, Case{3, 0, 1, 3}, Case{5, 1, 2, 1}, Case{27, 6, 0, 3}, Case{28, 0, 1, 0}}) {
        const auto p = LevelProgressionContainer::ProgressOf(c.done, 4, 7);
        EXPECT_EQ(p.world, c.world) << c.done;
        EXPECT_EQ(p.nextWorld, c.next) << c.done;
        EXPECT_EQ(p.current, c.current) << c.done;
    }
}

/// The main scene's views over an application on the fixture catalogue, its configuration ready.
class MainPanelTest : public ::testing::Test {
protected:
    // The clock override is static and outlives a test, so the destructor clears it; otherwise
    // later tests would go on reading the frozen time.
    MainPanelTest() { SetDay(0); }
    ~MainPanelTest() override { UtcClock::SetOverride(std::nullopt); }

    // Days are whole steps of 86400 seconds from one fixed instant, so the next day always falls
    // on another date at the same hour.
    static void SetDay(int day) { UtcClock::SetOverride(UtcClock::TicksFromUnixSeconds(1'700'000'000 + day * 86400)); }

    /// `openMenu`: the menu opens before the configuration is ready.
    void Launch(bool openMenu = false) {
        auto config = std::make_shared<GameConfig>();
        Configure(*config);
        ServiceSettings services;
        services.geolocationUrl = "http://127.0.0.1:1/json";  // closed: no wait on the network
        services.geolocationTimeout = 0.5f;
        scene.CreateObject("Application")
            .AddComponent<ApplicationManager>(config, std::make_shared<GameAssets>(Catalogue()), services);
        // The viewport is set before the views are built, so that they are laid out for this size
        // from the start.
        engine::ui::UiSystem::Of(scene).SetViewport({1920, 1080});
        manager = &MainSceneUI::Build(scene.CreateObject("Root"));
        if (openMenu) {
            // Proves that the panel really opens early. Until the configuration is ready it must
            // choose no sequence, refuse clicks and leave the rank captions empty.
            ASSERT_FALSE(ApplicationManager::config().isInitialized);
            MainPanel& panel = *manager->OpenPanel<MainPanel>();
            EXPECT_EQ(panel.sequence(), Sequence::None);
            EXPECT_FALSE(panel.CanClick());
            EXPECT_EQ(panel.m_garageButton->m_texts.front()->text, "");
        }
        run.RunFrames(2);
        // Waits for at most 600 frames, about ten seconds, so a configuration that never becomes
        // ready fails the test instead of hanging it.
        ASSERT_TRUE(run.RunUntil([] { return ApplicationManager::config().isInitialized; }, 600));
    }
    // These read the running application through its static accessors, so Launch has to come
    // first.
    GameDatas& datas() { return ApplicationManager::datas(); }
    const GameSettings& game() { return ApplicationManager::config().game; }

    /// Opens the menu (again, from another panel, when it is open) and runs `seconds` of frames.
    MainPanel& Show(float seconds = 0.1f) {
        // The detour through the shop makes the second opening a new showing, which is when the
        // menu picks its next sequence. Tests keep the reference from their first call and use it
        // after later ones, relying on the manager to reuse the same panel.
        if (manager->currentPanel() != nullptr) manager->OpenPanel<ShopPanel>();
        MainPanel& panel = *manager->OpenPanel<MainPanel>();
        // The extra frame makes even a zero length run once; the default 0.1 s comes to 7 frames.
        run.RunFrames(static_cast<int>(seconds * 60.0f) + 1);
        return panel;
    }
    /// Past the longest sequence, its popup closed.
    void Finish() {
        run.RunFrames(4 * 60);
        manager->CloseActivePopup(true);
        run.RunFrames(1);
    }

    // Declared before the scene, so it is constructed first and destroyed last, and the data
    // folder outlasts the application living in that scene.
    TempDataFolder folder;
    engine::Scene scene;
    engine::HeadlessRunner run{scene};
    MainSceneUIManager* manager = nullptr;
};

TEST_F(MainPanelTest, TheGatedButtonsShowTheirRankAndOpenWithTheirUnlock) {
    Launch();
    MainPanel& panel = Show();
    EXPECT_EQ(panel.m_garageButton->m_texts.front()->text, "RANK " + std::to_string(game().rankToUnlockGarage));
    EXPECT_EQ(panel.m_tournamentBtn->m_texts.front()->text,
              "RANK " + std::to_string(game().rankToUnlockTournament));
    EXPECT_FALSE(panel.m_garageButton->isInteractable());
    EXPECT_FALSE(panel.m_tournamentBtn->isInteractable());

    datas().SetGarageIsUnlocked(true);
    datas().SetTournamentIsUnlocked(true);
    // The unlock flags were set behind the menu's back, so it is shown again before the buttons
    // are checked. An unlock that is already saved must not play its effect.
    Show();
    EXPECT_TRUE(panel.m_garageButton->isInteractable());
    EXPECT_TRUE(panel.m_tournamentBtn->isInteractable());
    EXPECT_FALSE(panel.m_unlockGarageFXGO->activeSelf());
}

TEST_F(MainPanelTest, BothRanksReachedInOneRacePlayTheGarageUnlockThenTheTournamentUnlock) {
    Launch();
    // Reaching the tournament's rank satisfies the garage's as well, so both unlocks are due and
    // the order between them is what is tested.
    datas().SetPlayerRank(static_cast<std::uint64_t>(game().rankToUnlockTournament));
    MainPanel& panel = Show();
    EXPECT_EQ(panel.sequence(), Sequence::GarageUnlock);
    EXPECT_FALSE(panel.CanClick());
    // Show has already run 7 frames, so this makes 67, about 1.1 s, and the next step 129, about
    // 2.15 s, just past the unlock. The later steps reach 2.9 s for the button, 3.4 s for the
    // popup and 3.65 s for the return of clicks.
    run.RunFrames(60);
    EXPECT_FALSE(datas().garageIsUnlocked()) << "the garage unlock waits 2 s";
    run.RunFrames(62);
    EXPECT_TRUE(datas().garageIsUnlocked());
    EXPECT_TRUE(panel.m_unlockGarageFXGO->activeSelf());
    EXPECT_FALSE(panel.m_garageButton->isInteractable()) << "interactable 0.7 s after the effect shows";
    run.RunFrames(45);
    EXPECT_TRUE(panel.m_garageButton->isInteractable());
    run.RunFrames(30);
    EXPECT_EQ(manager->ActivePopupName(), "UnlockGaragePopup");
    EXPECT_FALSE(panel.CanClick());
    run.RunFrames(15);
    EXPECT_TRUE(panel.CanClick());
    EXPECT_FALSE(panel.m_unlockGarageFXGO->activeSelf());
    // One showing plays one unlock; the tournament's has to wait for the next, although its rank
    // is already reached.
    EXPECT_FALSE(datas().tournamentIsUnlocked());

    // The unlock popup's OK leads into the garage once its close animation has played.
    manager->GetPopup<UnlockGaragePopup>()->m_okBtn->Click();
    run.RunFrames(60);
    EXPECT_EQ(manager->ActivePopupName(), "");
    EXPECT_EQ(manager->CurrentPanelName(), "GaragePanel");

    Show();
    EXPECT_EQ(panel.sequence(), Sequence::TournamentUnlock);
    Finish();
    EXPECT_TRUE(datas().tournamentIsUnlocked());
    Show();
    // Both unlocks are saved by now, so a further showing must move on to something else and
    // repeat neither.
    EXPECT_NE(panel.sequence(), Sequence::GarageUnlock);
    EXPECT_NE(panel.sequence(), Sequence::TournamentUnlock);
}

TEST_F(MainPanelTest, BadgesShowOnlyWhatCanBeDoneThroughAnOpenButton) {
    Launch();
    // Enough money for the shop badge to show and for the garage to have something affordable, so
    // only the lock can be holding the garage badge back.
    datas().SetSoftCurrency(10'000'000);
    MainPanel& panel = Show();
    EXPECT_TRUE(panel.m_shopNotificationGO->activeSelf());
    EXPECT_FALSE(panel.m_garageNotificationGO->activeSelf()) << "locked garage: no badge, even when affordable";
    EXPECT_FALSE(panel.m_tournamentNotificationGO->activeSelf());

    datas().SetGarageIsUnlocked(true);
    datas().SetTournamentIsUnlocked(true);
    Show();
    EXPECT_EQ(panel.m_garageNotificationGO->activeSelf(), datas().HasGaragePurchaseAvailable());
    // Without this, the comparison above would also pass when there was nothing to buy and no
    // badge shown.
    EXPECT_TRUE(datas().HasGaragePurchaseAvailable());
    EXPECT_EQ(panel.m_tournamentNotificationGO->activeSelf(), datas().HasTournamentAvailable());

    datas().SetSoftCurrency(0);
    Show();
    EXPECT_FALSE(panel.m_shopNotificationGO->activeSelf());
    EXPECT_FALSE(panel.m_garageNotificationGO->activeSelf());
}

TEST_F(MainPanelTest, TheFirstShowingOfADayPlaysTheTicketAndTheGiftWaitsForALaterOne) {
    Launch();
    // Rank 2 is needed because at rank one the gift is withheld, as the next test shows.
    datas().SetPlayerRank(2);
    MainPanel& panel = Show();
    EXPECT_EQ(panel.sequence(), Sequence::DailyTicket);
    Finish();
    EXPECT_TRUE(panel.CanClick());
    // The ticket has used up the first showing of the day, so the gift comes with this one.
    // Opening its popup also marks the gift as taken.
    Show();
    EXPECT_EQ(panel.sequence(), Sequence::DailyGift);
    EXPECT_EQ(manager->ActivePopupName(), "DailyItemUnlockPopup");
    EXPECT_FALSE(datas().hasDailyGiftAvailable()) << "stamped";
    Finish();
    Show();
    // The sequence is chosen again, but it opens no popup once the gift is taken, so the popup's
    // name is what tells the two showings apart.
    EXPECT_EQ(panel.sequence(), Sequence::DailyGift);
    EXPECT_EQ(manager->ActivePopupName(), "") << "one gift a day";

    // Moving the clock by one day is enough to make the ticket due again, without restarting the
    // application.
    SetDay(1);
    Show();
    EXPECT_EQ(panel.sequence(), Sequence::DailyTicket);
}

TEST_F(MainPanelTest, NoDailyGiftAtRankOne) {
    Launch();
    MainPanel& panel = Show();
    // The first showing plays the day's ticket; it has to end before the next one can reach the
    // gift.
    Finish();
    Show();
    EXPECT_EQ(panel.sequence(), Sequence::DailyGift);
    EXPECT_EQ(manager->ActivePopupName(), "");
    // The gift withheld at this rank must not be marked as taken, so it stays available for later
    // the same day.
    EXPECT_TRUE(datas().hasDailyGiftAvailable());
}

TEST_F(MainPanelTest, TheWorldStripAtFiveLevelsDone) {
    Launch();
    datas().SetTotalLevelDoneCount(5);
    MainPanel& panel = Show();
    LevelProgressionContainer& strip = *panel.m_levelProgression;
    ASSERT_EQ(strip.m_worldPreviewSpriteArray.size(), 7u) << "a picture per environment";
    // Five finished levels are world 1, slot 1: the pictures are those of worlds 1 and 2, slot 0
    // is done, slot 1 is current and the last two are still to come.
    EXPECT_EQ(strip.m_worldPreviewImgArray[0]->sprite.texture, strip.m_worldPreviewSpriteArray[1].texture);
    EXPECT_EQ(strip.m_worldPreviewImgArray[1]->sprite.texture, strip.m_worldPreviewSpriteArray[2].texture);
    EXPECT_EQ(strip.m_fillImgArray[0]->color, strip.m_fillColors[LevelProgressionContainer::Done]);
    EXPECT_EQ(strip.m_fillImgArray[2]->color, strip.m_fillColors[LevelProgressionContainer::ToCome]);
    EXPECT_EQ(strip.m_fillImgArray[3]->color, strip.m_fillColors[LevelProgressionContainer::ToCome]);
    EXPECT_TRUE(strip.colorBlinkTween().IsActive());
    EXPECT_NE(strip.m_fillImgArray[1]->color, strip.m_fillColors[LevelProgressionContainer::Current])
        << "the current slot blinks toward its target";
    for (int i = 0; i < 4; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // The second of the four slots is the bonus level, so it alone carries the icon and takes
        // the wider layout. It is also the current slot here, but only because five levels are
        // done.
        EXPECT_EQ(strip.m_bonusIconGOArray[slot]->activeSelf(), i == 1);
        EXPECT_EQ(strip.m_levelLayoutElementArray[slot]->preferredSize.x,
                  i == 1 ? strip.m_bonusSlotWidth : strip.m_slotWidth);
    }
}

TEST_F(MainPanelTest, BeforeTheConfigurationThePanelWaitsAndFillsInWhenItArrives) {
    Launch(true);
    // The panel is not opened again after the launch: the one that was waiting has to pick its
    // sequence and fill in the captions by itself.
    run.RunFrames(1);
    const MainPanel& panel = *manager->GetPanel<MainPanel>();
    EXPECT_EQ(panel.sequence(), Sequence::DailyTicket) << "the first showing of the day, with the loaded save";
    EXPECT_EQ(panel.m_garageButton->m_texts.front()->text, "RANK " + std::to_string(game().rankToUnlockGarage));
}

}  // namespace
}  // namespace Tarvo::Fixtures
