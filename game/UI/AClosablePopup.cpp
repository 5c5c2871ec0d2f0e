/*
 * Joins the close button to Close and passes a closing to onClosed through InvokeOnce, which
 * empties the callback before calling it.
 */
#include "UI/AClosablePopup.h"

#include "UI/PushButton.h"

namespace Tarvo {

void InvokeOnce(std::function<void()>& callback) {
    std::function<void()> once = std::move(callback);
    callback = nullptr;
    if (once) once();
}

void AClosablePopup::Awake() {
    if (PushButton* close = m_closeButton.get()) m_closeClick = close->onClick.Join([this] { Close(); });
}

void AClosablePopup::OnClose() { InvokeOnce(onClosed); }

}  // namespace Tarvo
