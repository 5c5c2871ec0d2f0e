// ItemUnlockPopup: an item to claim or unlock (a shell until the unlock popups are built).
#pragma once

#include "Core/ClaimType.h"
#include "UI/AClosablePopup.h"

namespace Tarvo {

class AUIManager;
struct UnlockableContentScriptable;

class ItemUnlockPopup : public AClosablePopup {
public:
    /// Callers open the popup, then say which item it hands over and why.
    virtual void Init(ClaimType /*type*/, const UnlockableContentScriptable& /*content*/, AUIManager* /*uiManager*/,
                      bool /*p_isOneTimeOffer*/) {}
};

}  // namespace Tarvo
