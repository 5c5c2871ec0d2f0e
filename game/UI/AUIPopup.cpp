/*
 * Turns activation and deactivation into the shared popup events, raised after the popup's own
 * OnShow or OnHide.
 */
#include "UI/AUIPopup.h"

#include "engine/core/Object.h"

namespace Tarvo {

void AUIPopup::Close() {
    OnClose();
    object().SetActive(false);
}

void AUIPopup::OnEnable() {
    OnShow();
    onPopupOpened.Raise(*this);
}

void AUIPopup::OnDisable() {
    OnHide();
    onPopupClosed.Raise(*this);
}

}  // namespace Tarvo
