// ItemUnlockPopup: an item to claim or unlock (a shell until the unlock popups are built).
#pragma once

#include "UI/AClosablePopup.h"

namespace Tarvo {

class ItemUnlockPopup : public AClosablePopup {};

}  // namespace Tarvo
