// AUIPopup: the base of every dialog drawn over the panels; at most one is open at a time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tarvo {

class AUIManager;

/// Open while its object is active. Activation and deactivation raise the class-wide events the manager follows.
class AUIPopup : public engine::Component {
public:
    /// Raised when any popup's object becomes active / inactive.
    static inline engine::Event<AUIPopup&> onPopupOpened;
    static inline engine::Event<AUIPopup&> onPopupClosed;

    /// Set by the manager when it registers the popup.
    engine::Ref<AUIManager> UIManager;

    /// Whether going back (or the manager's non-forced close) may close it.
    virtual bool IsClosable() const { return false; }
    /// Runs OnClose, then deactivates the popup's object. A popup that leaves through its own hide animation
    /// overrides it and deactivates itself when that ends.
    virtual void Close();

protected:
    virtual void OnClose() {}
    void OnEnable() final;
    void OnDisable() final;
    /// When-shown and when-hidden handlers of the screens.
    virtual void OnShow() {}
    virtual void OnHide() {}
};

}  // namespace Tarvo
