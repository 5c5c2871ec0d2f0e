// The shop over a running application: display lists, pages and their buttons, the random unlock's price rule
// and its draw, the tiles' states and taps, the wrapping page arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Core/ApplicationManager.h"
#include "FixtureCatalogue.h"
#include "TempDataFolder.h"
#include "UI/MainSceneUI.h"
#include "UI/MainSceneUIManager.h"
#include "UI/PagePointManager.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Panels/ShopPanel.h"
#include "UI/Panels/SkinBtn.h"
#include "UI/PushButton.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo::Fixtures {
namespace {

using T = UnlockableContentType;
using C = ClaimType;

// Tests the shop's rules for counting pages and sorting items on their own, then the panel over a
// small application. A panel test calls Launch, then Open, then clicks buttons or changes the
// saved data and reads the panel. Catalogue indices and grid numbers differ, which many checks
// depend on: the list built here holds the included bodies first, then the video ones, then the
// Shop ones. With the default 25, 3 and 1, index 0 is owned, 1 to 3 are videos and grid tile n is
// body n + 4.
std::vector<UnlockableContentScriptable> Bodies(int shop, int video, int included) {
    std::vector<UnlockableContentScriptable> items;
    const auto add = [&](int count, C claim, const char* prefix) {
        for (int i = 0; i < count; ++i) {
            const std::string name = prefix + std::to_string(i);
            items.push_back(Item(name.c_str(), T::BODY, claim));
        }
    };
    add(included, C::Included, "Own");
    add(video, C::RV, "Video");
    add(shop, C::Shop, "Shop");
    return items;
}

TEST(ShopListsTest, PagesFollowTheLargestList) {
    struct Case {
        std::size_t complimentary, video, classic;
        int pages;
    };
    // A page takes ten grid items, two video items and two complimentary ones, each list counted
    // apart. So 25 classic items need three pages, 5 complimentary ones need three as well, and 2
    // and 2 beside 10 still fit on one. An eleventh classic item opens a second page, and an empty
    // shop still has one.
    for (const Case& c : {Case{1, 3, 25, 3}, Case{0, 0, 0, 1}, Case{2, 2, 10, 1}, Case{5, 0, 0, 3},
                          Case{0, 0, 11, 2}, Case{0, 4, 20, 2}}) {
        EXPECT_EQ(ShopPanel::PageCount(c.complimentary, c.video, c.classic, 10), c.pages)
            << c.complimentary << " " << c.video << " " << c.classic;
    }
}

TEST(ShopListsTest, TheGridListsShopItemsThenMissionsThenTournamentsEachInCatalogueOrder) {
    // The claim types are mixed on purpose: T0 comes first here but must end up behind the Shop
    // and mission items, while staying ahead of T1.
    const std::vector<UnlockableContentScriptable> items{
        Item("T0", T::FLAG, C::Tournament), Item("S0", T::FLAG, C::Shop),    Item("M0", T::FLAG, C::Mission),
        Item("I0", T::FLAG, C::Included),   Item("S1", T::FLAG, C::Shop),    Item("V0", T::FLAG, C::RV),
        Item("T1", T::FLAG, C::Tournament), Item("C0", T::FLAG, C::Complimentary)};
    const ShopPanel::ShopLists lists = ShopPanel::SortForShop(items);
    const auto names = [](const std::vector<const UnlockableContentScriptable*>& list) {
        std::vector<std::string> out;
        for (const auto* item : list) out.push_back(item->name);
        return out;
    };
    EXPECT_EQ(names(lists.classicAssets), (std::vector<std::string>{"S0", "S1", "M0", "T0", "T1"}));
    EXPECT_EQ(names(lists.RV_Assets), (std::vector<std::string>{"V0"}));
    // Included and complimentary items share one list, in catalogue order.
    EXPECT_EQ(names(lists.complimentaryAssets), (std::vector<std::string>{"I0", "C0"}));
}

/// The main scene's views over an application whose bodies are `bodies`, its configuration ready, the shop open.
class ShopPanelTest : public ::testing::Test {
protected:
    // Has to run before anything else in a test, as the manager is null and there is no
    // application until then. The application is created before the views, and the saved data is
    // touched only once the configuration is ready.
    void Launch(std::vector<UnlockableContentScriptable> bodies = Bodies(25, 3, 1)) {
        auto config = std::make_shared<GameConfig>();
        Configure(*config);
        // Comes after Configure, which fills the same object.
        config->game.softGainByMoneyRV = 300;
        GameAssets assets = Catalogue();
        assets.unlockableBodyScriptableArray = std::move(bodies);
        ServiceSettings services;
        services.geolocationUrl = "http://127.0.0.1:1/json";  // closed: no wait on the network
        services.geolocationTimeout = 0.5f;
        scene.CreateObject("Application")
            .AddComponent<ApplicationManager>(config, std::make_shared<GameAssets>(std::move(assets)), services);
        engine::ui::UiSystem::Of(scene).SetViewport({1920, 1080});
        manager = &MainSceneUI::Build(scene.CreateObject("Root"));
        run.RunFrames(2);
        ASSERT_TRUE(run.RunUntil([] { return ApplicationManager::config().isInitialized; }, 600));
        // One owned body keeps the random unlock at its first price, which changes at two.
        datas().SetUnlockedBodies({0});
    }
    GameDatas& datas() { return ApplicationManager::datas(); }
    const GameSettings& game() { return ApplicationManager::config().game; }

    // Also used to come back to the shop after another panel. The 60 frames, about a second, let
    // the opening finish before the panel is read.
    ShopPanel& Open() {
        ShopPanel& panel = *manager->OpenPanel<ShopPanel>();
        run.RunFrames(60);
        return panel;
    }
    /// The names of the page's buttons under `parent`, in order.
    static std::vector<std::string> Names(const ShopPanel& panel, const engine::Ref<engine::Object>& parent) {
        std::vector<std::string> names;
        // The buttons of the video, complimentary and grid areas sit together in one list, so the
        // parent tells them apart. Empty references are skipped.
        for (const auto& button : panel.m_skinBtns) {
            if (button && button->object().parent() == parent.get()) names.push_back(button->object().name());
        }
        return names;
    }
    // Both ends are included: 0 to 9 gives ten names.
    static std::vector<std::string> Range(const std::string& prefix, int first, int last, const std::string& suffix) {
        std::vector<std::string> names;
        for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i) + suffix);
        return names;
    }
    // Finds tiles of the page now shown and gives null for others. The tiles change with the page,
    // so look one up again after a page turn.
    static SkinBtn* Find(const ShopPanel& panel, const std::string& name) {
        for (const auto& button : panel.m_skinBtns) {
            if (button && button->object().name() == name) return button.get();
        }
        return nullptr;
    }
    // Presses the button directly, without a touch at its place on the screen, then runs one
    // frame.
    void Click(const engine::Ref<PushButton>& button) {
        ASSERT_TRUE(button);
        button->Click();
        run.RunFrames(1);
    }

    // Declared before the scene, so the folder outlives the application that lives in it.
    TempDataFolder folder;
    engine::Scene scene;
    engine::HeadlessRunner run{scene};
    MainSceneUIManager* manager = nullptr;
};

TEST_F(ShopPanelTest, TwentyFiveClassicThreeVideoAndOneOwnedItemMakeThreePages) {
    Launch();
    ShopPanel& panel = Open();
    EXPECT_EQ(panel.lists(T::BODY).pageCount, 3);
    EXPECT_EQ(panel.m_pagePointManager->pageCount(), 3);

    // Three videos at two a page: two here, the third on the next page.
    EXPECT_EQ(Names(panel, panel.m_RVSkinBtnParent), (std::vector<std::string>{"Shop_BodySkin0Btn_RV", "Shop_BodySkin1Btn_RV"}));
    EXPECT_EQ(Names(panel, panel.m_complimentarySkinBtnParent), (std::vector<std::string>{"Shop_BodySkin0Btn_Free"}));
    EXPECT_EQ(Names(panel, panel.m_gridSkinBtnParent), Range("Shop_BodySkin", 0, 9, "Btn"));
    EXPECT_TRUE(panel.m_bigSkinBtnLineContainer->activeSelf());
    // The arrows are hidden at either end, although the page methods behind them wrap around.
    EXPECT_FALSE(panel.m_leftArrowBtn->object().activeSelf());
    EXPECT_TRUE(panel.m_rightArrowBtn->object().activeSelf());

    Click(panel.m_rightArrowBtn);
    EXPECT_EQ(panel.m_currentPageIndex, 1);
    EXPECT_EQ(Names(panel, panel.m_RVSkinBtnParent), (std::vector<std::string>{"Shop_BodySkin2Btn_RV"}));
    // The only complimentary item was on the first page, so its area goes, but the line around it
    // stays for the third video.
    EXPECT_FALSE(panel.m_complimentarySkinBtnParent->activeSelf());
    EXPECT_TRUE(panel.m_bigSkinBtnLineContainer->activeSelf());
    EXPECT_EQ(Names(panel, panel.m_gridSkinBtnParent), Range("Shop_BodySkin", 10, 19, "Btn"));
    EXPECT_EQ(panel.m_pagePointManager->pageIndex(), 1);

    Click(panel.m_rightArrowBtn);
    EXPECT_EQ(Names(panel, panel.m_gridSkinBtnParent), Range("Shop_BodySkin", 20, 24, "Btn"));
    // Neither kind of big tile reaches the third page, so the whole line goes and the five grid
    // tiles are all that is left.
    EXPECT_FALSE(panel.m_bigSkinBtnLineContainer->activeSelf());
    EXPECT_EQ(panel.m_skinBtns.size(), 5u);
    EXPECT_TRUE(panel.m_leftArrowBtn->object().activeSelf());
    EXPECT_FALSE(panel.m_rightArrowBtn->object().activeSelf());
}

TEST_F(ShopPanelTest, ThePageArrowsWrapAround) {
    Launch();
    ShopPanel& panel = Open();
    // Called directly, since the left arrow is hidden on the first page.
    panel.PreviousPage();
    EXPECT_EQ(panel.m_currentPageIndex, 2) << "previous from the first page shows the last";
    panel.NextPage();
    EXPECT_EQ(panel.m_currentPageIndex, 0) << "next from the last page shows the first";
    EXPECT_EQ(Names(panel, panel.m_gridSkinBtnParent), Range("Shop_BodySkin", 0, 9, "Btn"));

    // A tab starts on its first page; the tab and the page survive closing the shop.
    panel.NextPage();
    // The shop is on its second page at this point, so the page index of 0 below shows a real
    // reset.
    Click(panel.m_wheelTabBtn);
    EXPECT_EQ(panel.m_currentTabIndex, 1);
    EXPECT_EQ(panel.m_currentPageIndex, 0);
    // The button of the current tab takes no clicks while its page is shown; the others do.
    EXPECT_FALSE(panel.m_wheelTabBtn->isInteractable());
    EXPECT_TRUE(panel.m_bodyTabBtn->isInteractable());
    EXPECT_EQ(panel.m_randomBuyBtn->object().name(), "Shop_UnlockRndBtn - Wheel");
    EXPECT_EQ(Names(panel, panel.m_gridSkinBtnParent), (std::vector<std::string>{"Shop_WheelSkin0Btn", "Shop_WheelSkin1Btn"}));
    // Opening another panel hides the shop, which drops its tiles but keeps the tab index.
    manager->OpenPanel<MainPanel>();
    run.RunFrames(1);
    EXPECT_TRUE(panel.m_skinBtns.empty()) << "a hidden shop holds no buttons";
    Open();
    EXPECT_EQ(panel.m_currentTabIndex, 1);
}

TEST_F(ShopPanelTest, TheTabsAreLaidOutSideBySideAndTheCurrentOneDrawsOverItsNeighbours) {
    Launch();
    ShopPanel& panel = Open();
    Click(panel.m_flagTabBtn);
    // No frame drew the panel: the bar was laid out by the panel itself, before its layout went off.
    const auto x = [](const engine::Ref<PushButton>& tab) {
        return tab->object().GetComponent<engine::ui::RectTransform>()->anchoredPosition.x;
    };
    EXPECT_LT(x(panel.m_bodyTabBtn), x(panel.m_wheelTabBtn));
    EXPECT_LT(x(panel.m_wheelTabBtn), x(panel.m_flagTabBtn));
    // Drawing order follows sibling order, so the current tab is moved to the end. With the layout
    // group still on, that move would also push the tab to the right end of the bar; hence the
    // positions are set once and the group is switched off.
    EXPECT_FALSE(panel.m_horizontalLayoutGroup->enabled());
    EXPECT_EQ(panel.m_flagTabBtn->object().siblingIndex(), 2);
    Click(panel.m_bodyTabBtn);
    EXPECT_EQ(panel.m_bodyTabBtn->object().siblingIndex(), 2) << "drawn last, over its neighbours";
    EXPECT_LT(x(panel.m_bodyTabBtn), x(panel.m_wheelTabBtn)) << "and still in its place";
}

TEST_F(ShopPanelTest, TheRandomUnlockCostsTheFirstPriceUntilTwoItemsAreOwnedAndNeedsTheWholePrice) {
    Launch();
    ShopPanel& panel = Open();
    struct Case {
        std::vector<int> owned;
        std::uint64_t balance;
        int price;
        bool affordable;
    };
    const int first = game().firstBuyPrice;
    const int classic = game().classicBuyPrice;
    // The number of owned items picks the price: {0} is one item and pays the first price, {0, 5}
    // is two and pays the classic one. The third case shows that a balance equal to the first
    // price no longer does once two are owned.
    for (const Case& c : {Case{{0}, std::uint64_t(first), first, true},
                          Case{{0}, std::uint64_t(first - 1), first, false},
                          Case{{0, 5}, std::uint64_t(first), classic, false},
                          Case{{0, 5}, std::uint64_t(classic), classic, true},
                          // Past 2^31 coins a signed 32-bit view of the balance goes negative; it still pays.
                          Case{{0, 5}, 3'000'000'000ull, classic, true}}) {
        datas().SetUnlockedBodies(c.owned);
        datas().SetSoftCurrency(c.balance);
        // The data was changed behind the panel's back, so the page is shown again to work out the
        // price, the buttons and the tiles afresh.
        panel.ShowPage(0);
        EXPECT_EQ(panel.m_currentPrice, c.price) << c.balance;
        EXPECT_EQ(panel.m_randomBuyPriceText->text, std::to_string(c.price));
        EXPECT_TRUE(panel.m_randomBuyBtn->object().activeSelf());
        EXPECT_EQ(panel.m_randomBuyBtn->isInteractable(), c.affordable) << c.balance;
        // The button for free money stands in exactly when the draw can't be paid.
        EXPECT_EQ(panel.m_freeMoneyRVBtn->object().activeSelf(), !c.affordable) << c.balance;
        // A locked tile names the same price.
        SkinBtn* locked = Find(panel, "Shop_BodySkin2Btn");
        // Grid tile 2 is body 6, which no case owns. Tile 1 would not do, as it is body 5.
        ASSERT_NE(locked, nullptr);
        EXPECT_EQ(locked->m_priceText->text, std::to_string(c.price));
    }
}

TEST_F(ShopPanelTest, ADrawPaysTurnsToTheItemsPageAndCelebratesItThere) {
    Launch();
    // Every Shop body owned but the sixteenth of the grid: the draw can only land on page 1.
    std::vector<int> owned{0};
    // Bodies 4 to 28 are the 25 Shop ones. The one left out, 4 + 15 = 19, is grid tile 15, on page
    // 15 / 10 = 1.
    for (int i = 4; i < 29; ++i) {
        if (i != 4 + 15) owned.push_back(i);
    }
    datas().SetUnlockedBodies(owned);
    // With 25 bodies owned the classic price applies, and the draw takes the balance to exactly
    // zero.
    datas().SetSoftCurrency(static_cast<std::uint64_t>(game().classicBuyPrice));
    ShopPanel& panel = Open();
    ASSERT_TRUE(panel.m_randomBuyBtn->isInteractable()) << "a balance equal to the price affords the draw";

    Click(panel.m_randomBuyBtn);
    EXPECT_EQ(datas().softCurrency(), 0u);
    EXPECT_EQ(panel.m_currentPageIndex, 1);
    EXPECT_TRUE(datas().IsContentUnlocked(T::BODY, 19, C::Shop));
    SkinBtn* drawn = Find(panel, "Shop_BodySkin15Btn");
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->m_unlockFx->activeSelf());
    // Clicks are held back while the celebration runs, so the player can't turn the page away from
    // it.
    EXPECT_FALSE(panel.CanClick());
    EXPECT_NE(datas().selectedBody(), 19) << "equipped 0.7 s into the celebration";
    // With the frame run by Click this makes 46, about 0.77 s at 60 Hz and just past the 0.7 s at
    // which the item is equipped.
    run.RunFrames(45);
    EXPECT_EQ(datas().selectedBody(), 19);
    EXPECT_TRUE(drawn->m_selector->activeSelf());
    EXPECT_FALSE(panel.CanClick());
    // Now 96 frames, or 1.6 s, after the draw: past the end of the celebration at about 1.5 s.
    run.RunFrames(50);
    EXPECT_FALSE(drawn->m_unlockFx->activeSelf());
    EXPECT_TRUE(panel.CanClick()) << "clicks come back about 1.5 s after the draw";
    EXPECT_FALSE(panel.m_randomBuyBtn->object().activeSelf()) << "nothing is left to draw";
    EXPECT_FALSE(panel.m_freeMoneyRVBtn->object().activeSelf());
}

TEST_F(ShopPanelTest, TilesShowWhyTheyAreLockedAndOnlyOwnedOnesEquip) {
    std::vector<UnlockableContentScriptable> bodies{Item("Own", T::BODY, C::Included), Item("Shop", T::BODY, C::Shop),
                                                    Item("Cup", T::BODY, C::Tournament),
                                                    Item("Job", T::BODY, C::Mission),
                                                    Item("Bought", T::BODY, C::Shop)};
    Launch(std::move(bodies));
    // Body 4 is Bought. The catalogue runs Own, Shop, Cup, Job, Bought, but the grid runs Shop,
    // Bought, Job, Cup, so Bought is grid tile 1.
    datas().SetUnlockedBodies({0, 4});
    ShopPanel& panel = Open();
    // Joins the names of the visible parts in a fixed order, so one comparison also proves that
    // none of the other parts listed here is showing. The trailing space belongs to the expected
    // text.
    const auto shows = [&](const std::string& name) {
        SkinBtn* tile = Find(panel, name);
        EXPECT_NE(tile, nullptr) << name;
        std::string seen;
        if (tile == nullptr) return seen;
        if (tile->m_infoContainer->activeSelf()) seen += "info ";
        if (tile->m_lockContainer->activeSelf()) seen += "lock ";
        if (tile->m_trophyCache->activeSelf()) seen += "trophy ";
        if (tile->m_missionContainer->activeSelf()) seen += "mission ";
        if (tile->m_rvCache->activeSelf()) seen += "video ";
        if (tile->m_selector->activeSelf()) seen += "equipped ";
        return seen;
    };
    // The grid: Shop items (Shop, Bought), then the mission item, then the tournament item.
    EXPECT_EQ(shows("Shop_BodySkin0Btn_Free"), "info equipped ");
    EXPECT_EQ(shows("Shop_BodySkin0Btn"), "lock ");
    EXPECT_EQ(shows("Shop_BodySkin1Btn"), "info ");
    EXPECT_EQ(shows("Shop_BodySkin2Btn"), "mission ");
    EXPECT_EQ(shows("Shop_BodySkin3Btn"), "trophy ");

    Find(panel, "Shop_BodySkin3Btn")->m_pushBtn->Click();
    Find(panel, "Shop_BodySkin0Btn")->m_pushBtn->Click();
    EXPECT_EQ(datas().selectedBody(), 0) << "locked items ignore taps";
    // The tile is number 1 in the grid, but the selection saves the catalogue index, 4.
    Find(panel, "Shop_BodySkin1Btn")->m_pushBtn->Click();
    EXPECT_EQ(datas().selectedBody(), 4);
    // No frame and no page change lies between the tap and these checks: the mark moves from the
    // old tile to the new one at once.
    EXPECT_EQ(shows("Shop_BodySkin1Btn"), "info equipped ");
    EXPECT_EQ(shows("Shop_BodySkin0Btn_Free"), "info ");
    // 70 frames are about 1.17 s, enough for the delayed write to have happened.
    run.RunFrames(70);
    EXPECT_FALSE(datas().dirty()) << "the equip is written a second later";
}

}  // namespace
}  // namespace Tarvo::Fixtures
