/*
 * Exercises the UI manager's navigation over the main scene's real views: panels form a history
 * with a root, one popup at a time lies over them, and top canvases show independently of both.
 * Two empty panels are added to that set so that the default back behaviour can be tested alone.
 * The later tests sweep all the listed views for a title, a way out and touchable button sizes,
 * and then lay them out on a screen with notches. Views are fetched and opened by type, but
 * compared by name where the order of navigation matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Core/ApplicationManager.h"
#include "Core/MainSceneManager.h"
#include "UI/Panels/BonusCardsPanel.h"
#include "UI/Panels/GaragePanel.h"
#include "UI/Panels/LeaderboardPanel.h"
#include "UI/Panels/TournamentPanel.h"
#include "UI/Panels/TournamentStartPanel.h"
#include "UI/Panels/WinPanel.h"
#include "UI/Popups/FreeTokenClaimPopup.h"
#include "UI/Popups/ItemUnlockPopup.h"
#include "UI/Popups/SelectFlagPopup.h"
#include "UI/Popups/UnlockGaragePopup.h"
#include "UI/Popups/UnlockTournamentPopup.h"
#include "UI/Popups/WinPopup.h"
#include "UI/Popups/WouldYouRatherPopup.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Panels/ShopPanel.h"
#include "UI/Popups/LeaveGamePopup.h"
#include "UI/Popups/LosePopup.h"
#include "UI/Popups/RatingPopup.h"
#include "UI/Popups/SettingsPopup.h"
#include "UI/MoneyTopCanvas.h"
#include "Script/ScriptFinder.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "engine/ui/Canvas.h"
#include "UI/UiLook.h"
#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace Tarvo::Fixtures {
namespace {

/// Panels with nothing of their own, so the history tests see the framework's back whatever the game's panels do
/// on back (the garage slides out to the menu, the ranking continues).
class FirstPanel : public AUIPanel {};
// A separate type, because panels are opened by their type and the history tests need two that
// differ.
class SecondPanel : public AUIPanel {};

class UIManagerTest : public UiFixture {
protected:
    UIManagerTest() {
        AddPlain<FirstPanel>("FirstPanel");
        AddPlain<SecondPanel>("SecondPanel");
    }
    // Takes null, so a view the manager does not hold counts as not active. The whole chain of
    // parents is considered, not just the view's own flag.
    bool Active(const engine::Component* view) const { return view && view->object().activeInHierarchy(); }

private:
    template <class T>
    void AddPlain(const std::string& name) {
        engine::Object& o = UiBuilder::Stretched(manager->canvas->object(), name);
        // Must come before AddComponent, or the panel could wake while m_backButton is still
        // unset.
        o.SetActive(false);  // wakes on first opening, with its back button wired
        engine::Object& safe = UiBuilder::PanelFrame(o, name);
        auto& panel = o.AddComponent<T>();
        panel.m_backButton = UiBuilder::BackButton(safe);
        manager->RegisterPanel(panel);
    }
};

TEST_F(UIManagerTest, NothingShowsUntilTheFirstPanelWhichBecomesTheRoot) {
    EXPECT_EQ(manager->currentPanel(), nullptr);
    EXPECT_FALSE(Active(manager->GetPanel<MainPanel>()));
    EXPECT_FALSE(Active(manager->GetPopup<SettingsPopup>()));

    auto* main = manager->OpenPanel<MainPanel>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(Active(main));
    EXPECT_EQ(manager->rootPanel(), main);
    EXPECT_EQ(manager->CurrentPanelName(), "MainPanel");

    // Opening a second panel hides the first and puts it in the history; the root stays the panel
    // opened first.
    auto* garage = manager->OpenPanel<GaragePanel>();
    EXPECT_FALSE(Active(main));
    EXPECT_TRUE(Active(garage));
    EXPECT_EQ(manager->rootPanel(), main);
    ASSERT_EQ(manager->previousPanels().size(), 1u);

    // Making the current panel the root empties the history, so there is nothing left to go back
    // to.
    manager->SetCurrentPanelAsRoot();
    EXPECT_TRUE(manager->previousPanels().empty());
    EXPECT_EQ(manager->rootPanel(), garage);
}

// The history is MainPanel, FirstPanel, SecondPanel. Two backs return to MainPanel with no popup;
// the third finds nothing earlier, so it leaves the panel in place and opens the leave popup over
// it.
TEST_F(UIManagerTest, BackWalksTheHistoryAndFromTheRootAsksToLeave) {
    manager->OpenPanel<MainPanel>();
    manager->OpenPanel<FirstPanel>();
    manager->OpenPanel<SecondPanel>();
    manager->Back(false);
    EXPECT_EQ(manager->CurrentPanelName(), "FirstPanel");
    manager->Back(false);
    EXPECT_EQ(manager->CurrentPanelName(), "MainPanel");
    EXPECT_EQ(manager->ActivePopupName(), "");
    manager->Back(false);
    EXPECT_EQ(manager->CurrentPanelName(), "MainPanel");
    EXPECT_EQ(manager->ActivePopupName(), "LeaveGamePopup");
    EXPECT_TRUE(Active(manager->GetPanel<MainPanel>()));
}

TEST_F(UIManagerTest, ThePanelsBackButtonGoesBack) {
    manager->OpenPanel<MainPanel>();
    auto* start = manager->OpenPanel<FirstPanel>();
    // A frame runs between opening the panel and tapping its button, as in the other tests that
    // tap a view just opened.
    runner.Frame();
    Tap(start->m_backButton->object());
    EXPECT_EQ(manager->CurrentPanelName(), "MainPanel");
}

TEST_F(UIManagerTest, OpeningAPopupClosesTheOpenOneAndTellsItsSubscriber) {
    manager->OpenPanel<MainPanel>();
    int settingsClosed = 0;
    auto* settings = manager->OpenPopup<SettingsPopup>();
    settings->onClosed = [&] { ++settingsClosed; };
    EXPECT_EQ(manager->ActivePopupName(), "SettingsPopup");

    // Opening another popup closes the first and calls its onClosed, while the panel underneath
    // stays active.
    auto* lose = manager->OpenPopup<LosePopup>();
    EXPECT_EQ(manager->activePopup(), lose);
    EXPECT_FALSE(Active(settings));
    EXPECT_TRUE(Active(lose));
    EXPECT_EQ(settingsClosed, 1);
    EXPECT_TRUE(Active(manager->GetPanel<MainPanel>()));

    // Told about one closing only.
    manager->OpenPopup<SettingsPopup>();
    // onClosed was not set again for this second showing, so the count must stay at 1: a
    // subscriber who wants to hear of the next closing has to assign it anew.
    manager->ClosePopup<SettingsPopup>();
    EXPECT_EQ(settingsClosed, 1);
    EXPECT_EQ(manager->activePopup(), nullptr);
}

// One row of the back test: which kind of popup is open, whether back is forced, and the popup
// left afterwards, where an empty name means none.
struct BackCase {
    const char* name;
    bool closable;
    bool force;
    const char* popupAfter;
};

class BackWithAPopup : public UIManagerTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackWithAPopup, ClosesOnlyAClosablePopupAndNeverChangesThePanel) {
    const BackCase& c = GetParam();
    manager->OpenPanel<MainPanel>();
    manager->OpenPanel<GaragePanel>();
    // SettingsPopup stands for the popups that back can close and RatingPopup for those it cannot.
    if (c.closable) {
        manager->OpenPopup<SettingsPopup>();
    } else {
        manager->OpenPopup<RatingPopup>();
    }
    // With a popup open, back never reaches the panel history, even when it closes nothing.
    // Forcing does not help against RatingPopup here, unlike CloseActivePopup(true).
    manager->Back(c.force);
    EXPECT_EQ(manager->ActivePopupName(), c.popupAfter);
    EXPECT_EQ(manager->CurrentPanelName(), "GaragePanel");
}

INSTANTIATE_TEST_SUITE_P(Cases, BackWithAPopup,
                         ::testing::Values(BackCase{"Closable", true, false, ""},
                                           BackCase{"NotClosable", false, false, "RatingPopup"},
                                           BackCase{"NotClosableForced", false, true, "RatingPopup"}),
                         [](const auto& param) { return std::string(param.param.name); });

// The forced close is the way for code to remove a popup that the player may not dismiss;
// RatingPopup survives the plain call and goes with the forced one.
TEST_F(UIManagerTest, CloseActivePopupLeavesANonClosableOneUnlessForced) {
    manager->OpenPanel<MainPanel>();
    manager->OpenPopup<RatingPopup>();
    manager->CloseActivePopup(false);
    EXPECT_EQ(manager->ActivePopupName(), "RatingPopup");
    manager->CloseActivePopup(true);
    EXPECT_EQ(manager->ActivePopupName(), "");
}

TEST_F(UIManagerTest, BackWaitsWhileTheProcessingPopupShows) {
    manager->OpenPanel<MainPanel>();
    manager->OpenPanel<FirstPanel>();
    // While processing shows, back leaves FirstPanel current although the history holds MainPanel.
    // Once the close event is raised, the same call goes back as usual.
    MainSceneManager::onProcessingPopupOpen.Raise("Loading ad");
    manager->Back(false);
    EXPECT_EQ(manager->CurrentPanelName(), "FirstPanel");
    MainSceneManager::onProcessingPopupClose.Raise();
    manager->Back(false);
    EXPECT_EQ(manager->CurrentPanelName(), "MainPanel");
}

// Three showings of the same popup object: declined by its button, dismissed by its close button,
// then accepted. Callbacks last for one showing, so each must be set again after opening.
TEST_F(UIManagerTest, TheLeavePopupDeclinesOnEveryCloseAndForgetsItsCallbacksWhenHidden) {
    manager->OpenPanel<MainPanel>();
    std::vector<std::string> calls;
    auto* leave = manager->OpenPopup<LeaveGamePopup>();
    leave->onDecline = [&] { calls.push_back("decline"); };
    leave->onClosed = [&] { calls.push_back("closed"); };
    leave->onConfirm = [&] { calls.push_back("confirm"); };
    runner.Frame();
    // Staying answers the question and closes the popup, declining once.
    Tap(leave->m_declineButton->object());
    // The order matters to subscribers: the answer comes first, then the closing. onConfirm is not
    // called.
    EXPECT_EQ(calls, (std::vector<std::string>{"decline", "closed"}));
    EXPECT_FALSE(Active(leave));
    manager->OpenPopup<LeaveGamePopup>();
    // Only onDecline is set this time. The close button counts as declining, and no second
    // "closed" appears because the earlier onClosed was dropped on hiding.
    leave->onDecline = [&] { calls.push_back("decline"); };
    runner.Frame();
    Tap(leave->m_closeButton->object());
    EXPECT_EQ(calls, (std::vector<std::string>{"decline", "closed", "decline"}));
    EXPECT_FALSE(Active(leave));
    // An empty std::function converts to false: the confirm callback from the first showing is
    // gone although it was never called.
    EXPECT_FALSE(leave->onConfirm);

    int quits = 0;
    // The third showing has no onConfirm, and accepting raises the application's quit request
    // exactly once.
    auto quit = ApplicationManager::onQuitRequested.Join([&] { ++quits; });
    manager->OpenPopup<LeaveGamePopup>();
    runner.Frame();
    Tap(leave->m_acceptButton->object());
    EXPECT_EQ(quits, 1);
}

TEST_F(UIManagerTest, TopCanvasesShowApartFromPanelsAndPopups) {
    auto* money = manager->ShowTopCanvas<MoneyTopCanvas>();
    ASSERT_NE(money, nullptr);
    EXPECT_TRUE(money->Visible());
    EXPECT_EQ(manager->FindTopCanvas("MoneyTopCanvas"), money);
    // Opening a popup and hiding the canvas do not affect each other: the popup is still the
    // active one afterwards.
    manager->OpenPopup<SettingsPopup>();
    manager->HideTopCanvas<MoneyTopCanvas>();
    EXPECT_FALSE(money->Visible());
    EXPECT_EQ(manager->ActivePopupName(), "SettingsPopup");
}

// A manager with no views registered returns null for each kind of view and logs one line naming
// the kind and the full type.
TEST_F(UIManagerTest, AViewTheSceneDoesNotHoldIsReportedByKindAndType) {
    engine::Object& holder = scene.CreateObject("BareManager");
    auto& bare = holder.AddComponent<AUIManager>();
    struct Case {
        std::function<bool()> call;
        const char* line;
    };
    const std::vector<Case> cases{
        {[&] { return bare.OpenPanel<ShopPanel>() == nullptr; },
         "Tarvo::AUIManager - Do not have panel [Tarvo::ShopPanel]."},
        {[&] { return bare.OpenPopup<LosePopup>() == nullptr; },
         "Tarvo::AUIManager - Do not have popup [Tarvo::LosePopup]."},
        {[&] { return bare.ShowTopCanvas<MoneyTopCanvas>() == nullptr; },
         "Tarvo::AUIManager - Do not have topCanvas [Tarvo::MoneyTopCanvas]."},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of 1 covers that call alone.
        engine::LogCapture log;
        EXPECT_TRUE(c.call());
        EXPECT_EQ(log.Count(c.line), 1) << c.line;
    }
}

// Opens each listed view in turn and returns those that really showed. A view that is missing, or
// of the other kind than `panels` asks for, is left out, so the caller checks the size of the
// result.
template <class... Views>
std::vector<engine::Component*> OpenEach(AUIManager& manager, bool panels) {
    std::vector<engine::Component*> opened;
    auto open = [&]<class V>() {
        engine::Component* view = nullptr;
        if (panels) {
            // `panels` is known only at run time, so both branches are compiled for every V. The
            // if constexpr keeps OpenPanel from being instantiated for a popup type, and OpenPopup
            // for a panel type.
            if constexpr (std::is_base_of_v<AUIPanel, V>) view = manager.OpenPanel<V>();
        } else {
            if constexpr (std::is_base_of_v<AUIPopup, V>) view = manager.OpenPopup<V>();
        }
        // Checked immediately, because opening the next view hides this one.
        if (view && view->object().activeInHierarchy()) opened.push_back(view);
    };
    (open.template operator()<Views>(), ...);
    return opened;
}

TEST_F(UIManagerTest, EveryViewTheMenusOpenIsThereWithATitleAndAWayOut) {
    // Spans both sweeps, so one check at the end covers every lookup made while opening them.
    engine::LogCapture log;
    const auto panels = OpenEach<MainPanel, WinPanel, BonusCardsPanel, TournamentPanel, TournamentStartPanel,
                                 GaragePanel, ShopPanel, LeaderboardPanel>(*manager, true);
    EXPECT_EQ(panels.size(), 8u);
    const auto popups = OpenEach<WinPopup, LosePopup, ItemUnlockPopup, FreeTokenClaimPopup, WouldYouRatherPopup,
                                 UnlockTournamentPopup, UnlockGaragePopup, SettingsPopup, SelectFlagPopup,
                                 RatingPopup, LeaveGamePopup>(*manager, false);
    EXPECT_EQ(popups.size(), 11u);
    EXPECT_FALSE(log.Contains("Do not have"));
    for (engine::Component* view : panels) {
        const std::string& name = view->object().name();
        // The sweep left only its last panel showing, so each is opened again by its dynamic type
        // before its contents are looked up.
        manager->OpenPanel(typeid(*view), true, false);
        // Where each panel's way out and its top are when they are not the back button and the title: the main
        // menu's top holds the world strip, the shop's its tabs, the tournament screens their cup counter and
        // banner; the bonus cards and the ranking are left by their continue, which shows once a card is claimed
        // or a second into the ranking, under their banners.
        struct Layout {
            // Both paths start at the view's own object and are appended to its name, as in
            // "ShopPanel" + "/SafeArea/TabBar".
            const char* wayOut;
            const char* top;
        };
        static const std::map<std::string, Layout> kLayouts{
            {"MainPanel", {"/SafeArea/BackButton", "/SafeArea/WorldStrip"}},
            {"ShopPanel", {"/SafeArea/BackButton", "/SafeArea/TabBar"}},
            {"TournamentPanel", {"/SafeArea/BackButton", "/SafeArea/TopContainer"}},
            {"TournamentStartPanel", {"/SafeArea/BackButton", "/SafeArea/Banner/TitleBox/Title"}},
            {"BonusCardsPanel", {"/SafeArea/BonusCards_ContinueBtn", "/SafeArea/BannerMask/Banner/TitleBox/Title"}},
            {"LeaderboardPanel", {"/SafeArea/RankingContinueButton", "/SafeArea/Banner/Board/TitleBox/Title"}},
            // The win screen is left by collecting.
            {"WinPanel", {"/Content/SafeArea/CollectButtons/NormalCollectButton", "/Content/SafeArea/Title"}}};
        // A panel not in the table gets the common layout. Of the eight opened, that is
        // GaragePanel, whose way out is then looked up as "GaragePanel/SafeArea/BackButton".
        const auto found = kLayouts.find(name);
        const Layout layout = found != kLayouts.end() ? found->second
                                                      : Layout{"/SafeArea/BackButton", "/SafeArea/TitleBox/Title"};
        EXPECT_NE(ScriptFinder::Find(scene, name + layout.wayOut, true).object, nullptr) << name;
        const std::string top = layout.top;
        EXPECT_NE(ScriptFinder::Find(scene, name + top).object, nullptr) << name;
    }
    for (engine::Component* view : popups) {
        const std::string& name = view->object().name();
        manager->OpenPopup(typeid(*view));
        // Some popups show their buttons only once their opening animation has run.
        const engine::Object* window = ScriptFinder::Find(scene, name + "/Window").object;
        // Stops the test here, since the next line dereferences the window.
        ASSERT_NE(window, nullptr) << name;
        EXPECT_FALSE(window->GetComponentsInChildren<PushButton>(true).empty()) << name;
    }
}

}  // namespace
}  // namespace Tarvo::Fixtures

namespace Tarvo::Fixtures {
namespace {

// Goes through every root object without opening a view, so buttons of views still hidden are
// measured too.
TEST_F(UIManagerTest, EveryButtonOfTheViewsIsAFullTouchTarget) {
    std::vector<PushButton*> buttons;
    for (engine::Object* root : scene.RootObjects()) {
        for (PushButton* b : root->GetComponentsInChildren<PushButton>(true)) buttons.push_back(b);
    }
    // Keeps the loop below from passing on an empty or short list. The 8 panels and 11 popups give
    // 19, and two more make 21; the fixture's own two panels add to that.
    ASSERT_GE(buttons.size(), 21u);  // a way out of every view, and the leave popup's two answers
    for (PushButton* b : buttons) {
        const glm::vec2 size = b->object().GetComponent<engine::ui::RectTransform>()->sizeDelta;
        EXPECT_GE(size.x, UiLook::kMinTouch) << b->object().name();
        EXPECT_GE(size.y, UiLook::kMinTouch) << b->object().name();
    }
}

}  // namespace
}  // namespace Tarvo::Fixtures

namespace Tarvo::Fixtures {
namespace {

/// A 20:9 phone with a notch on each short side (110 px of the 2400 are not safe on either side).
struct PhoneWithNotches {
    // The safe area runs from 110 to 110 + 2180 = 2290, which leaves 2400 - 2290 = 110 on the
    // right as well.
    PhoneWithNotches() {
        engine::Device::SetScreenSize({2400, 1080});
        engine::Device::SetSafeArea(engine::ScreenRect{.x = 110.0f, .y = 0.0f, .width = 2180.0f, .height = 1080.0f});
    }
    ~PhoneWithNotches() { engine::Device::SetSafeArea(std::nullopt); }
};

// The order of the bases matters: the phone is constructed first, so the device already has its
// notches when UIManagerTest builds the views, and is destroyed last.
class NotchedPhoneTest : public PhoneWithNotches, public UIManagerTest {
protected:
    // Runs after the base fixture has set its 1920 by 1080 viewport, and replaces it with the
    // phone's.
    NotchedPhoneTest() { engine::ui::UiSystem::Of(scene).SetViewport({2400, 1080}); }
    engine::ui::UiRect RectOf(const std::string& path) {
        // Lays out first so that the rectangle reflects the current viewport and views. A path
        // that finds nothing gives a default rectangle rather than a null dereference.
        engine::ui::UiSystem::Of(scene).Layout();
        const engine::Object* found = ScriptFinder::Find(scene, path).object;
        return found ? found->GetComponent<engine::ui::RectTransform>()->rect() : engine::ui::UiRect{};
    }
};

TEST_F(NotchedPhoneTest, ButtonsAndCountersStayInsideTheSafeAreaOfAWidePhone) {
    manager->OpenPanel<MainPanel>();
    manager->ShowTopCanvas<MoneyTopCanvas>();
    runner.RunFrames(40);
    // The canvas matches the 1080 height, so a canvas unit is a pixel here.
    const engine::ui::UiRect back = RectOf("MainPanel/SafeArea/BackButton");
    EXPECT_GE(back.min.x, 110.0f);
    // The upper bound catches a button pushed too far in, for example by applying the inset twice,
    // which a check against 110 alone would let through.
    EXPECT_LT(back.min.x, 110.0f + 2.0f * UiLook::kMargin);
    const engine::ui::UiRect coins = RectOf("SoftCounter");
    EXPECT_LE(coins.max.x, 2290.0f);
    EXPECT_GT(coins.max.x, 2290.0f - 2.0f * UiLook::kMargin);
    EXPECT_LE(coins.max.y, 1080.0f);
    // y grows upwards in these rectangles, so the top edge of the screen is 1080 and the counter
    // must lie within the top 200.
    EXPECT_GT(coins.min.y, 1080.0f - 200.0f) << "shown at the top";
    const engine::ui::UiRect title = RectOf("MainPanel/SafeArea/WorldStrip");
    // 1200 is the middle of the 2400 screen and, with equal insets, of the safe area too: (110 +
    // 2290) / 2.
    EXPECT_NEAR(title.center().x, 1200.0f, 1.0f);
}

}  // namespace
}  // namespace Tarvo::Fixtures
