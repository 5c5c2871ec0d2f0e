// WouldYouRatherPopup: watch a video or spend a ticket (a shell until the reward popups are built).
#pragma once

#include <functional>
#include <string_view>

#include "UI/AClosablePopup.h"

namespace Tarvo {

class WouldYouRatherPopup : public AClosablePopup {
public:
    void Init(std::function<void()> actionForRVBtn, std::function<void()> actionForSkipTokenBtn,
              std::string_view rvName, std::function<void()> onCancelAction = {});
};

}  // namespace Tarvo
