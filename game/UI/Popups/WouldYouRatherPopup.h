// WouldYouRatherPopup: watch a video or spend a ticket (a shell until the reward popups are built).
#pragma once

#include "UI/AClosablePopup.h"

namespace Tarvo {

class WouldYouRatherPopup : public AClosablePopup {};

}  // namespace Tarvo
