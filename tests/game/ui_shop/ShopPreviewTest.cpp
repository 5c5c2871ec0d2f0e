// The car preview in the shop, on real models: mounted on opening, following each equip, moved (not hidden) on
// the way to the garage, and hidden when the shop slides out.
#include <gtest/gtest.h>

#include "UI/Panels/MainPanel.h"
#include "UI/Panels/ShopPanel.h"
#include "UI/Panels/SkinBtn.h"
#include "engine/ui/CanvasGroup.h"
#include "ui_garage/GarageFixture.h"

namespace Tarvo::Fixtures {
namespace {

class ShopPreviewTest : public GarageFixture {
protected:
    ShopPanel& OpenShop() {
        // The returned reference is used after later clicks and panel changes, so the tests rely
        // on the manager keeping the same ShopPanel.
        ShopPanel& shop = *manager->OpenPanel<ShopPanel>();
        // Fifty frames, about 0.83 s at 60 frames a second, let the opening play out before a test
        // reads or taps anything.
        run.RunFrames(50);
        return shop;
    }
    // Finds a tile by its object's name, skipping empty entries. A missing name records a failure
    // but still has to return a reference, so the first tile stands in and the test runs on; the
    // list must therefore hold at least one tile.
    static SkinBtn& Tile(const ShopPanel& shop, const std::string& name) {
        for (const auto& button : shop.m_skinBtns) {
            if (button && button->object().name() == name) return *button;
        }
        ADD_FAILURE() << "no tile " << name;
        return *shop.m_skinBtns.front();
    }
    std::string WheelShown() { return preview().meshes()[1] ? preview().meshes()[1]->name() : std::string(); }
};

TEST_F(ShopPreviewTest, ThePreviewMountsTheEquippedGearAndFollowsEveryEquip) {
    Launch();
    // Wheel 2 is left out on purpose: the later tap on it shows that it can be equipped without
    // being in this list.
    datas().SetUnlockedWheels({0, 1});
    ShopPanel& shop = OpenShop();
    ASSERT_EQ(shop.m_carPreview.get(), &preview());
    EXPECT_TRUE(preview().isShown());
    EXPECT_EQ(preview().currentMenuType(), MenuType::SHOP);
    EXPECT_EQ(WheelShown(), WheelModelNames()[0]);

    Click(shop.m_wheelTabBtn);
    Click(Tile(shop, "Shop_WheelSkin1Btn").m_pushBtn);
    EXPECT_EQ(datas().selectedWheel(), 1);
    EXPECT_EQ(WheelShown(), WheelModelNames()[1]);
    // The video wheel is every player's: a tap equips it too.
    Click(Tile(shop, "Shop_WheelSkin0Btn_RV").m_pushBtn);
    EXPECT_EQ(datas().selectedWheel(), 2);
    // The index wraps when there are fewer models than wheels: with two models wheel 2 shows model
    // 2 % 2 = 0, with three it shows model 2.
    EXPECT_EQ(WheelShown(), WheelModelNames()[2 % WheelModelNames().size()]);
}

TEST_F(ShopPreviewTest, ThePreviewMovesToTheGarageAndLeavesWithTheShop) {
    Launch();
    // Set before the shop opens, since the garage button has to be visible for the click below.
    datas().SetGarageIsUnlocked(true);
    ShopPanel& shop = OpenShop();
    ASSERT_TRUE(shop.m_garageBtn->object().activeInHierarchy());
    Click(shop.m_garageBtn);
    EXPECT_EQ(manager->CurrentPanelName(), "GaragePanel");
    EXPECT_TRUE(preview().isShown());
    EXPECT_GT(preview().m_containerCanvasGroup->alpha, 0.9f) << "stays up on the way, not faded in again";
    EXPECT_EQ(preview().currentMenuType(), MenuType::GARAGE);

    OpenShop();
    shop.HidePanel();
    run.RunFrames(50);
    EXPECT_FALSE(preview().isShown());
    EXPECT_EQ(manager->CurrentPanelName(), "MainPanel");
    EXPECT_EQ(manager->rootPanel(), manager->GetPanel<MainPanel>());
}

}  // namespace
}  // namespace Tarvo::Fixtures
