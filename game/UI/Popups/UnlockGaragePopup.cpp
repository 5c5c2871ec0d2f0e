/*
 * Announces the garage in the window shared through AUnlockPopup, with the current car as its
 * picture where there is one. Build fills the badge with a tick and keeps a reference to that
 * image; OnShow swaps in the car's sprite before handing on to the base class.
 */
#include "UI/Popups/UnlockGaragePopup.h"

#include "Core/GameDatas.h"
#include "UI/IconPainter.h"
#include "UI/SpriteLibrary.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Tarvo {

void UnlockGaragePopup::OnShow() {
    const GameDatas* datas = GameServices::Current().datas;
    const UnlockableContentScriptable* car =
        datas != nullptr ? datas->GetCurrentUnlockableContent(UnlockableContentType::CAR) : nullptr;
    // The tick from Build stays unless the image, a current car and a sprite for its icon are all
    // present.
    if (engine::ui::Image* icon = m_carIcon.get(); icon != nullptr && car != nullptr && SpriteLibrary::Has(car->icon)) {
        icon->sprite = SpriteLibrary::Get(car->icon);
        icon->color = glm::vec4(1.0f);
        icon->preserveAspect = true;
    }
    AUnlockPopup::OnShow();
}

UnlockGaragePopup& UnlockGaragePopup::Build(engine::Object& canvas) {
    engine::Object& root = UiBuilder::Stretched(canvas, "UnlockGaragePopup");
    root.SetActive(false);
    auto& popup = root.AddComponent<UnlockGaragePopup>();
    engine::Object& window = popup.BuildWindow(root, "GARAGE UNLOCKED!", IconPainter::kTick,
                                               "Buy new cars and upgrade them in the garage!",
                                               "UnlockGaragePopup_OkBtn");
    // BuildWindow has to make a "Badge" with a child "Picture" that holds an Image; a rename there
    // must be matched here.
    popup.m_carIcon = window.FindDeep("Badge")->Find("Picture")->GetComponent<engine::ui::Image>();
    return popup;
}

}  // namespace Tarvo
