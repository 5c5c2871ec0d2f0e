#include "UI/Popups/LeaveGamePopup.h"

#include "Core/ApplicationManager.h"
#include "UI/PushButton.h"

namespace Tarvo {

void LeaveGamePopup::Awake() {
    AConfirmPopup::Awake();
    // Staying answers the question: the decline button also closes the popup (closing declines once).
    if (PushButton* stay = m_declineButton.get()) Listen(stay->onClick, [this] { Close(); });
}

void LeaveGamePopup::OnAcceptButtonPressed() {
    AConfirmPopup::OnAcceptButtonPressed();
    ApplicationManager::Quit();
}

}  // namespace Tarvo
