// SelectFlagPopup: the player's flag (a shell until the flag choice is built).
#pragma once

#include "UI/AClosablePopup.h"

namespace Tarvo {

class SelectFlagPopup : public AClosablePopup {};

}  // namespace Tarvo
