// UnlockGaragePopup: the garage unlocks (a shell until the unlock popups are built).
#pragma once

#include "UI/AClosablePopup.h"

namespace Tarvo {

class UnlockGaragePopup : public AClosablePopup {};

}  // namespace Tarvo
