// The car preview: the catalogue's model views it builds from, what each equip mounts, and its showings.
#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "UI/Panels/ShopPanel.h"
#include "Vehicle/CarBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Fixtures {
namespace {

using T = UnlockableContentType;

// Checks which models and materials the catalogue hands to the car preview, and how the preview
// mounts, swaps and shows them. Equipping goes through the saved data, and the preview follows it
// once a frame has run. Browsing in the garage changes the shown car without equipping it. Results
// are read from the preview's mesh slots, its camera and the position of its container.
class CarPreviewTest : public GarageFixture {
protected:
    const UnlockableContentScriptable& Item(T type, int index) {
        return *datas().GetUnlockableContent(type, index);
    }
    // Slot 0 holds the car, 1 and 2 its wheels and 3 the flag. An equip can put a new object in a
    // slot, so ask again after a change instead of keeping the reference.
    engine::Object& Mesh(int slot) { return *preview().meshes()[static_cast<std::size_t>(slot)].get(); }
};

TEST_F(CarPreviewTest, ABodysModelFollowsTheSelectedCarAndOnlyMaterialsAreMaterials) {
    Launch();
    const UnlockableContentScriptable& body = Item(T::BODY, 1);
    EXPECT_EQ(body.contentToLoadGO(datas()), CarModelNames()[0]);
    // The same body entry now gives the third car's model, while its paint below still follows the
    // entry's own index, 1.
    datas().SetSelectedCar(2);
    EXPECT_EQ(body.contentToLoadGO(datas()), CarModelNames()[2]);
    EXPECT_EQ(body.contentToLoadMat(), engine::MaterialLibrary::Find(BodyPaintNames()[1]));
    EXPECT_NE(body.contentToLoadMat(), nullptr);
    EXPECT_EQ(Item(T::WHEEL, 1).contentToLoadGO(datas()), WheelModelNames()[1]);
    EXPECT_EQ(Item(T::WHEEL, 1).contentToLoadMat(), nullptr);
    // Works on a copy, so the catalogue's own flag keeps its content.
    UnlockableContentScriptable unknown = Item(T::FLAG, 0);
    unknown.contentToLoad = "Flag_Nowhere";
    EXPECT_EQ(unknown.contentToLoadGO(datas()), "");
}

TEST_F(CarPreviewTest, TheEquippedGearIsMountedPaintedAndDrawnOnlyByThePreviewsCamera) {
    Launch();
    // Equipped before the first showing, so the preview has to read the saved choice when it
    // builds the car.
    datas().SetCurrentUnlockableContent(T::BODY, 2);
    Open();
    CarPreview& p = preview();
    EXPECT_TRUE(p.isShown());
    EXPECT_EQ(Mesh(0).name(), CarModelNames()[0]);
    EXPECT_EQ(Mesh(1).name(), WheelModelNames()[0]);
    EXPECT_EQ(Mesh(2).name(), WheelModelNames()[0]);
    EXPECT_EQ(Mesh(3).name(), FlagModelNames()[0]);
    // The flag hangs on the mount of the car's body, not on the preview, so it follows the car.
    EXPECT_EQ(Mesh(3).parent(), Mesh(0).GetComponent<CarBody>()->flagTransform.get());
    const CarBody& body = *Mesh(0).GetComponent<CarBody>();
    EXPECT_EQ(body.m_renderer->materials.front(), engine::MaterialLibrary::Find(BodyPaintNames()[2]));
    EXPECT_EQ(Mesh(0).layer(), CarPreview::kLayer);
    ASSERT_NE(p.renderTarget(), nullptr);
    EXPECT_EQ(p.m_camera->targetTexture, p.renderTarget());
    // The mask has this one bit set and no other, so the camera draws nothing outside the
    // preview's layer.
    EXPECT_EQ(p.m_camera->cullingMask, 1u << CarPreview::kLayer);
}

TEST_F(CarPreviewTest, AWheelChangeReplacesBothAndACarChangeKeepsTheFlag) {
    Launch();
    Open();
    // Kept as a pointer because a rebuilt flag would have the same name; only the address proves
    // that it is the same object.
    engine::Object* flag = &Mesh(3);
    datas().SetCurrentUnlockableContent(T::WHEEL, 2);
    run.RunFrames(1);
    // The index wraps around the registered models: with two of them, wheel 2 would use model 0.
    EXPECT_EQ(Mesh(1).name(), WheelModelNames()[2 % WheelModelNames().size()]);
    EXPECT_EQ(Mesh(2).name(), Mesh(1).name());
    EXPECT_NE(&Mesh(1), &Mesh(2));

    // The car is unlocked before it is equipped, as a player would have to own it first.
    datas().UnlockContent(T::CAR, 1);
    datas().SetCurrentUnlockableContent(T::CAR, 1);
    run.RunFrames(1);
    EXPECT_EQ(Mesh(0).name(), CarModelNames()[1]);
    EXPECT_EQ(&Mesh(3), flag) << "the flag moves over to the new car";
    EXPECT_EQ(flag->parent(), Mesh(0).GetComponent<CarBody>()->flagTransform.get());
}

TEST_F(CarPreviewTest, ComingBackAfterBrowsingShowsTheEquippedCarAgain) {
    Launch();
    GaragePanel& panel = Open();
    Click(Button(panel, 2).m_pushBtn);
    EXPECT_EQ(Mesh(0).name(), CarModelNames()[2]) << "the browsed car, not owned";
    EXPECT_EQ(Mesh(1).name(), WheelModelNames()[0]) << "on the equipped wheels";
    panel.HidePanel();
    // Lets the hide animation finish before the preview is expected to be off.
    run.RunFrames(60);
    EXPECT_FALSE(preview().isShown());
    Open();
    EXPECT_EQ(Mesh(0).name(), CarModelNames()[0]);
}

TEST_F(CarPreviewTest, ShowingItAgainOnlyMovesAndRecoloursItWithAnimation) {
    Launch();
    Open();
    CarPreview& p = preview();
    // Gives the shop a place of its own, so the move has a distance to cover and a known end.
    p.m_carPosesArray[static_cast<std::size_t>(MenuType::SHOP)] = {100.0f, -50.0f};
    p.ShowPreview(MenuType::SHOP);
    EXPECT_EQ(p.currentMenuType(), MenuType::SHOP);
    // Five frames in, x must have left its starting pose, entry 1, and not yet have reached 100. A
    // jump straight to the target would fail here.
    run.RunFrames(5);
    const glm::vec2 midway = p.m_carContainerRect->anchoredPosition;
    EXPECT_GT(midway.x, p.m_carPosesArray[1].x);
    EXPECT_LT(midway.x, 100.0f);
    run.RunFrames(40);
    // Compared exactly, so the animation has to end on the target itself and not just near it.
    EXPECT_EQ(p.m_carContainerRect->anchoredPosition, glm::vec2(100.0f, -50.0f));
    EXPECT_EQ(p.m_backImg->color, p.m_backColorArray[0]);
}

}  // namespace
}  // namespace Tarvo::Fixtures
