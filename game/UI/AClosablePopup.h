// AClosablePopup: a popup with a close button, closable by going back, telling one subscriber of one closing.
#pragma once

#include <functional>

#include "UI/AUIPopup.h"

namespace Tarvo {

class PushButton;

class AClosablePopup : public AUIPopup {
public:
    /// Authored: wired to Close when the popup wakes.
    engine::Ref<PushButton> m_closeButton;
    /// Called at the next closing only, then cleared.
    std::function<void()> onClosed;

    bool IsClosable() const override { return true; }

protected:
    void Awake() override;
    void OnClose() override;

private:
    engine::Subscription m_closeClick;
};

/// Calls `callback` once after emptying it, so the callback may set a new one.
void InvokeOnce(std::function<void()>& callback);

}  // namespace Tarvo
