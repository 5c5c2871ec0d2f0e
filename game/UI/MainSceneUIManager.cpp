/*
 * Forwards the scene controller's processing hooks to the inherited processing popup, after the
 * base has woken, and answers leaving the root panel with LeaveGamePopup.
 */
#include "UI/MainSceneUIManager.h"

#include "Core/MainSceneManager.h"
#include "UI/Popups/LeaveGamePopup.h"

namespace Tarvo {

void MainSceneUIManager::Awake() {
    AUIManager::Awake();
    Listen(MainSceneManager::onProcessingPopupOpen, [this](std::string_view text) { OpenProcessingPopup(text); });
    Listen(MainSceneManager::onProcessingPopupClose, [this] { CloseProcessingPopup(); });
}

void MainSceneUIManager::OnLeaveRootPanel() { OpenPopup<LeaveGamePopup>(); }

}  // namespace Tarvo
