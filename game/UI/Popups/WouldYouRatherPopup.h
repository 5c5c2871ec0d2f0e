// WouldYouRatherPopup: watch a video or spend a ticket (a shell until the reward popups are built).
#pragma once

#include <functional>
#include <string_view>

#include "UI/AClosablePopup.h"

namespace Tarvo {

class WouldYouRatherPopup : public AClosablePopup {
public:
    /// Callers reach it with GetPopup<WouldYouRatherPopup>() and call Init; they never open it themselves. Until
    /// the chooser is built, the watch action runs at once, as it does when the player holds no ticket.
    void Init(std::function<void()> actionForRVBtn, std::function<void()> /*actionForSkipTokenBtn*/,
              std::string_view /*rvName*/, std::function<void()> /*onCancelAction*/ = {}) {
        if (actionForRVBtn) actionForRVBtn();
    }
};

}  // namespace Tarvo
