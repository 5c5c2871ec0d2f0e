// UnlockGaragePopup: the announcement shown once, when the player's rank opens the garage.
#pragma once

#include <functional>

#include "UI/AClosablePopup.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
namespace ui {
class UiParticles;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class TriggerAnimator;

/// Showing restarts the opening burst and allows clicks; OK blocks clicks and plays "Close", whose end raises
/// onClosePopupAction (the main menu closes the popup and opens the garage).
class UnlockGaragePopup : public AClosablePopup {
public:
    std::function<void()> onClosePopupAction;

    // Authored.
    engine::Ref<TriggerAnimator> m_animator;
    engine::Ref<engine::Object> m_blockClickGO;
    engine::Ref<engine::ui::UiParticles> m_openPS;
    engine::Ref<PushButton> m_okBtn;

    /// The end of the "Close" animation.
    void OnCloseAE();
    bool CanClick() const;

    /// The popup under `canvas`, inactive.
    static UnlockGaragePopup& Build(engine::Object& canvas);

protected:
    void Awake() override;
    void OnShow() override;
};

}  // namespace Tarvo
