// WouldYouRatherPopup: watch a video or spend a ticket (a shell until the reward popups are built).
#pragma once

#include <functional>
#include <string_view>

#include "UI/AClosablePopup.h"

namespace Tarvo {

class WouldYouRatherPopup : public AClosablePopup {
public:
    /// Callers reach the popup with GetPopup<WouldYouRatherPopup>() and call Init; the chooser runs one of the
    /// actions (the video's or the ticket's), or `onCancelAction` on no thanks.
    void Init(std::function<void()> actionForRVBtn, std::function<void()> actionForSkipTokenBtn,
              std::string_view rvName, std::function<void()> onCancelAction = {});
};

}  // namespace Tarvo
