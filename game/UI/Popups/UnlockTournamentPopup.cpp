/*
 * Builds the tournament announcement from the window shared through AUnlockPopup, giving it its
 * own title, cup picture, text and button name; the root is switched off before the component is
 * added.
 */
#include "UI/Popups/UnlockTournamentPopup.h"

#include "UI/IconPainter.h"
#include "UI/UiBuilder.h"
#include "engine/core/Object.h"

namespace Tarvo {

UnlockTournamentPopup& UnlockTournamentPopup::Build(engine::Object& canvas) {
    engine::Object& root = UiBuilder::Stretched(canvas, "UnlockTournamentPopup");
    root.SetActive(false);
    auto& popup = root.AddComponent<UnlockTournamentPopup>();
    popup.BuildWindow(root, "TOURNAMENTS UNLOCKED!", IconPainter::kCup,
                      "Race the nations of the world for coins, cups and their prizes!", "UnlockTournamentPopup_OkBtn");
    return popup;
}

}  // namespace Tarvo
