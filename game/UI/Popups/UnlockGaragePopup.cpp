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
    if (engine::ui::Image* icon = m_carIcon.get(); icon != nullptr && car != nullptr && SpriteLibrary::Has(car->icon)) {
        icon->sprite = SpriteLibrary::Get(car->icon);
        icon->color = glm::vec4(1.0f);
    }
    AUnlockPopup::OnShow();
}

UnlockGaragePopup& UnlockGaragePopup::Build(engine::Object& canvas) {
    engine::Object& root = UiBuilder::Stretched(canvas, "UnlockGaragePopup");
    root.SetActive(false);
    auto& popup = root.AddComponent<UnlockGaragePopup>();
    // The player's own car: what the garage now upgrades.
    engine::ui::Image& car = popup.BuildWindow(root, "GARAGE UNLOCKED!", IconPainter::kTick,
                                               "Buy new cars and upgrade them in the garage!", "UnlockGaragePopup_OkBtn");
    car.object().SetName("Car");
    popup.m_carIcon = car;
    return popup;
}

}  // namespace Tarvo
