// WouldYouRatherPopup: watch a video or spend a ticket (a shell until the reward popups are built).
#pragma once

#include <functional>
#include <string>

#include "UI/AClosablePopup.h"

namespace Tarvo {

class WouldYouRatherPopup : public AClosablePopup {
public:
    /// Offers the video (`actionForRVBtn`) or a skip ticket (`actionForSkipTokenBtn`) for the placement `rvName`;
    /// `onCancelAction` (may be empty) runs when the player declines. Until the chooser is built the choice is
    /// made at once: the ticket when skip tickets are on and one is owned, the video otherwise.
    void Init(std::function<void()> actionForRVBtn, std::function<void()> actionForSkipTokenBtn,
              const std::string& rvName, std::function<void()> onCancelAction);
};

}  // namespace Tarvo
