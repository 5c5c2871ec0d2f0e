// NoInternetPopup: blocks play while the device has no network, and goes once the network is back.
#pragma once

#include "UI/AUIPopup.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
namespace ui {
class Button;
}
}  // namespace engine

namespace Tarvo {

/// Game time stands still (time scale 0) while it is shown. Every frame it looks at the network and closes
/// itself once the network is reachable again; its button asks the same at once. Not closable by going back.
class NoInternetPopup : public AUIPopup {
public:
    static constexpr const char* kTitle = "NO INTERNET";
    static constexpr const char* kMessage = "Tarvo needs a connection. Check your network: the game goes on as soon as it is back.";

    /// Authored: the popup's one button (a plain button: no design event, no haptic).
    engine::Ref<engine::ui::Button> m_button;

    /// The popup, its frame, message and button, inactive, under `canvas`.
    static NoInternetPopup& Build(engine::Object& canvas);

protected:
    void Awake() override;
    void Update() override;
    void OnShow() override;

private:
    /// Restores game time and closes through the UI manager, when the network is reachable.
    void CloseWhenOnline();
};

}  // namespace Tarvo
