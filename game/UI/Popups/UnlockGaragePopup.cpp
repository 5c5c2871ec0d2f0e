#include "UI/Popups/UnlockGaragePopup.h"

#include "UI/IconPainter.h"
#include "UI/UiBuilder.h"
#include "engine/core/Object.h"

namespace Tarvo {

UnlockGaragePopup& UnlockGaragePopup::Build(engine::Object& canvas) {
    engine::Object& root = UiBuilder::Stretched(canvas, "UnlockGaragePopup");
    root.SetActive(false);
    auto& popup = root.AddComponent<UnlockGaragePopup>();
    // The garage's door opening on a tick: what the button now leads to.
    popup.BuildWindow(root, "GARAGE UNLOCKED!", IconPainter::kTick, "Buy new cars and upgrade them in the garage!",
                      "UnlockGaragePopup_OkBtn");
    return popup;
}

}  // namespace Tarvo
