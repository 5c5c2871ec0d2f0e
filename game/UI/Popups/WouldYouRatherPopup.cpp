#include "UI/Popups/WouldYouRatherPopup.h"

namespace Tarvo {

// Until the chooser is built every caller's video runs, as it does for a player without tickets.
void WouldYouRatherPopup::Init(std::function<void()> actionForRVBtn, std::function<void()> /*actionForSkipTokenBtn*/,
                               std::string_view /*rvName*/, std::function<void()> /*onCancelAction*/) {
    if (actionForRVBtn) actionForRVBtn();
}

}  // namespace Tarvo
