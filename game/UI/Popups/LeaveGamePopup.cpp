#include "UI/Popups/LeaveGamePopup.h"

#include "Core/ApplicationManager.h"

namespace Tarvo {

void LeaveGamePopup::OnAcceptButtonPressed() {
    AConfirmPopup::OnAcceptButtonPressed();
    ApplicationManager::Quit();
}

}  // namespace Tarvo
