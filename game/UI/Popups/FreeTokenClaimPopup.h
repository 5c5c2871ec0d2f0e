// FreeTokenClaimPopup: the daily free skip ticket (a shell until the reward popups are built).
#pragma once

#include "UI/AClosablePopup.h"

namespace Tarvo {

class FreeTokenClaimPopup : public AClosablePopup {};

}  // namespace Tarvo
