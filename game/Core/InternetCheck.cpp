/*
 * Keeps one live guard that checks the network each frame and asks the UI manager for the popup
 * while it is unreachable.
 */
#include "Core/InternetCheck.h"

#include "UI/AUIManager.h"
#include "UI/Popups/NoInternetPopup.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"

namespace Tarvo {

void InternetCheck::Awake() {
    if (s_instance != nullptr) {
        scene().Destroy(*this);
        return;
    }
    s_instance = this;
}

void InternetCheck::Update() {
    if (s_instance != this || !uiManager || engine::Device::IsNetworkReachable()) return;
    uiManager->OpenPopup<NoInternetPopup>();
}

void InternetCheck::OnDestroy() {
    // A duplicate being destroyed must not clear the live guard.
    if (s_instance == this) s_instance = nullptr;
}

}  // namespace Tarvo
