// DailyItemUnlockPopup: the main menu's daily gift, the item popup as a one-time offer that stamps the gift's day.
#pragma once

#include "UI/Popups/ItemUnlockPopup.h"

namespace Tarvo {

/// The item popup with its own button names ("DailyItemPopUp_…") whatever the claim type, the one-time-offer
/// title shown as authored, and the daily gift's date stamped on a claim or a decline.
class DailyItemUnlockPopup : public ItemUnlockPopup {
public:
    void Init(ClaimType type, const UnlockableContentScriptable& content, AUIManager* uiManager,
              bool p_isOneTimeOffer) override;

    /// The popup under `canvas`, inactive.
    static DailyItemUnlockPopup& Build(engine::Object& canvas);

protected:
    void OnClaim() override;
    void OnDecline() override;
};

}  // namespace Tarvo
