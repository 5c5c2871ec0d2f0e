// AConfirmPopup: a closable popup that asks a yes-or-no question.
#pragma once

#include <functional>

#include "UI/AClosablePopup.h"

namespace Tarvo {

/// Accepting raises onConfirm and nothing more (the subscriber closes the popup if it wants); declining raises
/// onDecline once. Closing by any route first declines, then raises onClosed. Hiding clears both callbacks.
class AConfirmPopup : public AClosablePopup {
public:
    engine::Ref<PushButton> m_acceptButton;
    engine::Ref<PushButton> m_declineButton;
    std::function<void()> onConfirm;
    std::function<void()> onDecline;

    virtual void OnAcceptButtonPressed();
    virtual void OnDeclineButtonPressed();

protected:
    void Awake() override;
    void OnClose() override;
    void OnHide() override;

private:
    engine::Subscription m_acceptClick;
    engine::Subscription m_declineClick;
};

}  // namespace Tarvo
