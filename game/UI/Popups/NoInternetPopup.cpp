/*
 * Freezes game time while the popup is up and polls the network until it may close. Build lays out
 * the frame, message and button. Awake links the button to CloseWhenOnline, which Update also
 * calls, so a tap and the frame poll share one way out.
 */
#include "UI/Popups/NoInternetPopup.h"

#include "UI/AUIManager.h"
#include "UI/UiBuilder.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Tarvo {

NoInternetPopup& NoInternetPopup::Build(engine::Object& canvas) {
    engine::Object& root = UiBuilder::Stretched(canvas, "NoInternetPopup");
    root.SetActive(false);
    engine::Object& window = UiBuilder::PopupFrame(root, kTitle);
    UiBuilder::Label(window, "Message", kMessage, UiLook::TextStyle::Body, {0.5f, 0.5f}, {0.0f, 40.0f},
                     {UiLook::kPopupSize.x - 2.0f * UiLook::kMargin, 260.0f});
    engine::ui::Image& face = UiBuilder::Panel(window, "RetryButton", {0.5f, 0.0f}, {0.0f, 80.0f},
                                               UiLook::kButtonSize, UiLook::ButtonColor(UiLook::ButtonRole::Main));
    UiBuilder::Label(face.object(), "Label", "RETRY", UiLook::TextStyle::Body);
    auto& popup = root.AddComponent<NoInternetPopup>();
    popup.m_button = face.object().AddComponent<engine::ui::Button>();
    return popup;
}

void NoInternetPopup::Awake() {
    if (m_button) Listen(m_button->onClick, [this] { CloseWhenOnline(); });
}

void NoInternetPopup::OnShow() { engine::Time::SetTimeScale(0.0f); }

void NoInternetPopup::Update() {
    if (m_button) CloseWhenOnline();
}

void NoInternetPopup::CloseWhenOnline() {
    if (!engine::Device::IsNetworkReachable()) return;
    // The scale goes back to a fixed 1, not to the value it had before OnShow set 0. Nothing else
    // in this class restores it.
    engine::Time::SetTimeScale(1.0f);
    if (UIManager) {
        UIManager->ClosePopup<NoInternetPopup>();
    } else {
        Close();
    }
}

}  // namespace Tarvo
