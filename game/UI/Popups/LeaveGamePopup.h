// LeaveGamePopup: asks before leaving the game from the root panel; accepting quits, staying closes it.
#pragma once

#include "UI/AConfirmPopup.h"

namespace Tarvo {

class LeaveGamePopup : public AConfirmPopup {
public:
    void OnAcceptButtonPressed() override;

protected:
    void Awake() override;
};

}  // namespace Tarvo
