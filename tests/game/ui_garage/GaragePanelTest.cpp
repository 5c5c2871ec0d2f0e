// The garage: the row's order and statuses, the page at each level, the offers against the balance, buying,
// upgrading and leaving.
#include <gtest/gtest.h>

#include <string>

#include "GarageFixture.h"
#include "UI/Panels/CarStatGauge.h"
#include "UI/Panels/MainPanel.h"
#include "UI/PushButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarvo::Fixtures {
namespace {

using C = ClaimType;

// Runs the garage from its row of cars to buying, upgrading and leaving, on a catalogue that a
// test may extend. Launch comes first in each test, because it builds the application and the
// views that the other helpers use. Coins are set before the panel opens, then clicks on a car and
// on its offer change the saved data, and the page, the row and the preview are compared with it.
// Clicks are sent straight to the buttons and run one frame, so slides and celebrations need extra
// frames.
class GaragePanelTest : public GarageFixture {};

// Reads the object's own flag and ignores its parents; a null reference counts as inactive.
bool Active(const engine::Ref<engine::Object>& object) {
    return object && object->activeSelf();
}
bool Shown(const engine::Ref<PushButton>& button) {
    return button && button->object().activeSelf();
}

// The catalogue has three cars, so the added ones get indices 3, 4 and 5. Of these, 3 and 5 are
// complimentary and lead in reverse, which gives 5, 3, 0, 1, 2, 4.
TEST_F(GaragePanelTest, ComplimentaryCarsLeadTheRowLastFirstAndKeepTheirIndices) {
    Launch([](GameAssets& assets) {
        auto& cars = assets.unlockableCarScriptableArray;
        cars.push_back(Car("Gift", C::Complimentary, 0));
        cars.push_back(Car("Rally", C::Shop, 700));
        cars.push_back(Car("Present", C::Complimentary, 0));
    });
    GaragePanel& panel = Open();
    engine::Object& row = *panel.m_garageBtnParent;
    std::vector<std::string> order;
    // Reads the order from the scene's children, which is the order of the row; garageBtns() goes
    // by catalogue index instead.
    for (int i = 0; i < row.childCount(); ++i) order.push_back(row.child(i)->name());
    const std::vector<std::string> expected{"GaragePanel_GarageBtn5", "GaragePanel_GarageBtn3",
                                            "GaragePanel_GarageBtn0", "GaragePanel_GarageBtn1",
                                            "GaragePanel_GarageBtn2", "GaragePanel_GarageBtn4"};
    EXPECT_EQ(order, expected);
    // The first button in the row still answers to index 5, so lookups must not use the place in
    // the row.
    EXPECT_EQ(Button(panel, 5).itemIndex(), 5);
}

TEST_F(GaragePanelTest, EachClaimTypeShowsItsReasonUntilOwned) {
    Launch([](GameAssets& assets) {
        auto& cars =
            assets.unlockableCarScriptableArray;  // Jeep Included, Buggy Shop 1000, Monster Shop 5000
        cars.push_back(Car("Cup", C::Tournament, 8000));
        cars.push_back(Car("Quest", C::Mission, 9000));
        cars.push_back(Car("Ad", C::RV, 0));
    });
    // Exactly the Buggy's price: it becomes purchasable, while the Monster at 5000 stays locked.
    ApplicationManager::AddSoftCurrency(1000);
    GaragePanel& panel = Open();
    struct Row {
        int index;
        bool info, lock, purchasable, trophy, mission;
    };
    // Each row expects a single container, so a car that shows two states at once fails as well.
    for (const Row& r :
         {Row{0, true, false, false, false, false}, Row{1, false, false, true, false, false},
          Row{2, false, true, false, false, false}, Row{3, false, false, false, true, false},
          Row{4, false, false, false, false, true}, Row{5, true, false, false, false, false}}) {
        const GarageBtn& b = Button(panel, r.index);
        EXPECT_EQ(Active(b.m_infoContainer), r.info) << r.index;
        EXPECT_EQ(Active(b.m_lockContainer), r.lock) << r.index;
        EXPECT_EQ(Active(b.m_purchasableContainer), r.purchasable) << r.index;
        EXPECT_EQ(Active(b.m_trophyCache), r.trophy) << r.index;
        EXPECT_EQ(Active(b.m_missionContainer), r.mission) << r.index;
        EXPECT_FALSE(Active(b.m_rvCache)) << "a video car is owned from the start";
    }
    EXPECT_EQ(Button(panel, 2).m_pushBtn->m_texts.front()->text, "5K");
    // The level is stored from zero and shown from one.
    EXPECT_EQ(Button(panel, 0).m_levelTxt->text, "LVL 1");
}

TEST_F(GaragePanelTest, TheOfferIsTakenExactlyWhenTheBalanceReachesThePrice) {
    Launch();
    struct Row {
        int car;
        std::uint64_t balance;
        bool affordable;
    };
    // The Jeep's first upgrade costs 200, the Buggy 1000.
    for (const Row& r : {Row{0, 199, false}, Row{0, 200, true}, Row{1, 999, false}, Row{1, 1000, true},
                         Row{1, (1ull << 32) + 5, true}}) {
        datas().SetSoftCurrency(r.balance);
        GaragePanel& panel = Open();
        Click(Button(panel, r.car).m_pushBtn);
        // The Jeep is owned and so offers an upgrade; the Buggy is not and offers the purchase.
        // The other button must stay hidden.
        const engine::Ref<PushButton>& offer = r.car == 0 ? panel.m_upgradeBtn : panel.m_buyNewCarBtn;
        const engine::Ref<PushButton>& other = r.car == 0 ? panel.m_buyNewCarBtn : panel.m_upgradeBtn;
        EXPECT_TRUE(Shown(offer)) << r.car << " " << r.balance;
        EXPECT_FALSE(Shown(other)) << r.car << " " << r.balance;
        EXPECT_EQ(offer->isInteractable(), r.affordable) << r.car << " " << r.balance;
        // The video for free coins appears only when the balance is too low, the opposite of the
        // offer's state.
        EXPECT_EQ(Shown(panel.m_freeMoneyRVBtn), !r.affordable) << r.car << " " << r.balance;
        // Prices under a thousand are written in full, and 1000 is shortened to 1K.
        EXPECT_EQ(offer->m_texts.front()->text, r.car == 0 ? "200" : "1K");
    }
}

TEST_F(GaragePanelTest, BrowsingACarNotOwnedLeavesTheDrivenCarAndItsTick) {
    Launch();
    GaragePanel& panel = Open();
    Click(Button(panel, 2).m_pushBtn);
    // The driven car and the highlighted one are kept apart: a click on a car not owned moves the
    // highlight and the page, but not the saved selection or its tick.
    EXPECT_EQ(datas().selectedCar(), 0);
    EXPECT_EQ(panel.currentHighlightedCarIndex(), 2);
    EXPECT_TRUE(Active(Button(panel, 2).highlightedGO));
    EXPECT_FALSE(Active(Button(panel, 0).highlightedGO));
    EXPECT_TRUE(Active(Button(panel, 0).equippedTickGO));
    EXPECT_FALSE(Active(Button(panel, 2).equippedTickGO));
    EXPECT_EQ(panel.m_carNameTxt->text, "MONSTER Lvl 1");
    EXPECT_EQ(panel.currentPrice(), 5000);
}

TEST_F(GaragePanelTest, BuyingWithTheExactPriceOwnsDrivesAndCelebratesTheCar) {
    Launch();
    ApplicationManager::AddSoftCurrency(1000);
    GaragePanel& panel = Open();
    Click(Button(panel, 1).m_pushBtn);
    Click(panel.m_buyNewCarBtn);
    // The whole balance is spent, so the price was taken once and in full.
    EXPECT_EQ(datas().softCurrency(), 0u);
    EXPECT_TRUE(datas().IsContentUnlocked(UnlockableContentType::CAR, 1, C::Shop));
    EXPECT_EQ(datas().selectedCar(), 1);
    // Only one frame has run since the purchase. The saved data has already changed, but the page
    // refuses clicks until the effect ends.
    EXPECT_FALSE(panel.CanClick()) << "clicks wait for the celebration";
    EXPECT_TRUE(Active(Button(panel, 1).m_unlockFx));
    // Long enough for the celebration to end, after which the row and the page must show the car
    // as owned.
    run.RunFrames(100);
    EXPECT_TRUE(panel.CanClick());
    EXPECT_FALSE(Active(Button(panel, 1).m_unlockFx));
    EXPECT_TRUE(Active(Button(panel, 1).highlightedGO));
    EXPECT_TRUE(Active(Button(panel, 1).equippedTickGO));
    EXPECT_FALSE(Active(Button(panel, 0).equippedTickGO));
    EXPECT_TRUE(Active(Button(panel, 1).m_infoContainer));
    EXPECT_EQ(panel.m_carNameTxt->text, "BUGGY Lvl 1");
    EXPECT_TRUE(Shown(panel.m_upgradeBtn));
    EXPECT_FALSE(Shown(panel.m_buyNewCarBtn));
    EXPECT_EQ(datas().GetCurrentUnlockableContent(UnlockableContentType::CAR)->name, "Buggy");
    // The purchase reaches the preview too, whose slot 0 now holds the second car's model.
    EXPECT_EQ(preview().meshes()[0]->name(), CarModelNames()[1]);
}

TEST_F(GaragePanelTest, UpgradingToTheTopPaysEachStepAndThenOffersNothing) {
    Launch();
    // Pays for both steps with nothing left over: 200 for the first and 400 for the second.
    ApplicationManager::AddSoftCurrency(600);
    GaragePanel& panel = Open();
    int upgraded = -1;
    // Declared after the variable it writes to, so it is destroyed first and the callback cannot
    // outlive its target.
    const engine::Subscription heard = GameDatas::onCarUpgraded.Join([&](int index) { upgraded = index; });
    // This gauge rises by 2 with each level: 2 at the start, 4 after one upgrade and 6 at the top.
    // The preview shows the next level's value.
    EXPECT_FLOAT_EQ(panel.m_statsGaugeArray[1]->currentLvl(), 2.0f);
    EXPECT_FLOAT_EQ(panel.m_statsGaugeArray[1]->previewLvl(), 4.0f) << "level 1 is the midpoint";
    Click(panel.m_upgradeBtn);
    EXPECT_EQ(upgraded, 0);
    EXPECT_EQ(datas().carLevels().at(0), 1);
    EXPECT_EQ(datas().softCurrency(), 400u);
    EXPECT_TRUE(datas().dirty());
    EXPECT_EQ(panel.m_carNameTxt->text, "JEEP Lvl 2");
    EXPECT_FLOAT_EQ(panel.m_statsGaugeArray[1]->currentLvl(), 4.0f);
    EXPECT_FLOAT_EQ(panel.m_statsGaugeArray[1]->previewLvl(), 6.0f);
    EXPECT_EQ(panel.m_upgradeBtn->m_texts.front()->text, "400");
    // Read one frame after the click, while the flash is still close to its full strength.
    EXPECT_GT(panel.m_statsGaugeArray[0]->m_upgradeWhiteImg->color.a, 0.8f) << "the gauges flash";

    Click(panel.m_upgradeBtn);
    EXPECT_EQ(datas().carLevels().at(0), 2);
    EXPECT_EQ(datas().softCurrency(), 0u);
    EXPECT_EQ(panel.m_carNameTxt->text, "JEEP Lvl 3");
    EXPECT_FALSE(Active(panel.m_statBtnContainer)) << "a car at the top offers nothing";
    EXPECT_TRUE(Active(panel.m_maxLevelGO));
    // With no next level there is nothing to preview, so each gauge falls back to zero.
    for (const auto& gauge : panel.m_statsGaugeArray) EXPECT_FLOAT_EQ(gauge->previewLvl(), 0.0f);
    EXPECT_FLOAT_EQ(panel.m_statsGaugeArray[1]->currentLvl(), 6.0f);

    // The button's container is hidden by now, but this click goes straight to the button, so the
    // refusal has to come from the upgrade itself.
    Click(panel.m_upgradeBtn);
    EXPECT_EQ(datas().carLevels().at(0), 2) << "no upgrade past the top, even through a stray click";
}

TEST_F(GaragePanelTest, BackSlidesOutThenTheMenuIsTheRoot) {
    Launch();
    // Puts the menu behind the garage first, so there is a history for the way back to clear.
    manager->OpenPanel<MainPanel>();
    GaragePanel& panel = Open();
    panel.m_backButton->Click();
    run.RunFrames(1);
    EXPECT_FALSE(panel.CanClick());
    // The garage stays the current panel while it slides out, with clicks already off; the menu
    // takes over once the slide is done.
    EXPECT_EQ(manager->CurrentPanelName(), "GaragePanel");
    run.RunFrames(45);
    EXPECT_EQ(manager->CurrentPanelName(), "MainPanel");
    EXPECT_TRUE(manager->previousPanels().empty());
    EXPECT_FALSE(preview().isShown());
}

}  // namespace
}  // namespace Tarvo::Fixtures
