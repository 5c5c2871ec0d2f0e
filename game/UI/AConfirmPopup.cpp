/*
 * Routes the accept and decline buttons to their callbacks and treats closing as a decline.
 */
#include "UI/AConfirmPopup.h"

#include "UI/PushButton.h"

namespace Tarvo {

void AConfirmPopup::OnAcceptButtonPressed() {
    if (onConfirm) onConfirm();
}

void AConfirmPopup::OnDeclineButtonPressed() { InvokeOnce(onDecline); }

void AConfirmPopup::Awake() {
    AClosablePopup::Awake();
    if (PushButton* accept = m_acceptButton.get()) {
        m_acceptClick = accept->onClick.Join([this] { OnAcceptButtonPressed(); });
    }
    if (PushButton* decline = m_declineButton.get()) {
        m_declineClick = decline->onClick.Join([this] { OnDeclineButtonPressed(); });
    }
}

void AConfirmPopup::OnClose() {
    // If decline was already pressed, its callback is empty by now unless set again, so closing
    // does not report the same decline twice.
    OnDeclineButtonPressed();
    AClosablePopup::OnClose();
}

void AConfirmPopup::OnHide() {
    onConfirm = nullptr;
    onDecline = nullptr;
}

}  // namespace Tarvo
