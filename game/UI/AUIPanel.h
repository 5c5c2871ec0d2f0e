// AUIPanel: the base of every full-screen panel of the UI manager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tarvo {

class AUIManager;
class PushButton;

/// Exactly one panel is current; the manager opens and closes panels by activating and deactivating their
/// objects, so OnShow / OnHide run on every opening and closing.
class AUIPanel : public engine::Component {
public:
    /// Authored, optional: wired when the panel wakes.
    engine::Ref<PushButton> m_backButton;
    /// Set by the manager when it registers the panel.
    engine::Ref<AUIManager> UIManager;

    /// The back button's action: asks the manager to go back.
    virtual void OnBackButtonPressed();
    /// Whether leaving this panel by going back is allowed.
    virtual bool OnBackAction() { return true; }

protected:
    void Awake() override;
    void OnEnable() final { OnShow(); }
    void OnDisable() final { OnHide(); }
    /// When-shown and when-hidden handlers of the screens.
    virtual void OnShow() {}
    virtual void OnHide() {}

private:
    engine::Subscription m_backClick;
};

}  // namespace Tarvo
