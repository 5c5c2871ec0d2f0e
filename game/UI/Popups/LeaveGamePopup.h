// LeaveGamePopup: asks before leaving the game from the root panel; accepting quits.
#pragma once

#include "UI/AConfirmPopup.h"

namespace Tarvo {

class LeaveGamePopup : public AConfirmPopup {
public:
    void OnAcceptButtonPressed() override;
};

}  // namespace Tarvo
