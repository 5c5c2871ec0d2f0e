#include "UI/Popups/WouldYouRatherPopup.h"

#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "World/GameServices.h"

namespace Tarvo {

void WouldYouRatherPopup::Init(std::function<void()> actionForRVBtn, std::function<void()> actionForSkipTokenBtn,
                               const std::string& /*rvName*/, std::function<void()> /*onCancelAction*/) {
    const GameServices& services = GameServices::Current();
    const bool tickets = services.config != nullptr && services.config->game.skipItFeature != 0 &&
                         services.datas != nullptr && services.datas->totalSkipItTokens() > 0;
    std::function<void()>& action = tickets ? actionForSkipTokenBtn : actionForRVBtn;
    if (action) action();
}

}  // namespace Tarvo
