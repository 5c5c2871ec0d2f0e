// MainSceneUIManager: the main scene's UI manager: going back from the root asks whether to leave the game.
#pragma once

#include "UI/AUIManager.h"

namespace Tarvo {

/// Follows the scene controller's processing-popup hooks around every rewarded video.
class MainSceneUIManager : public AUIManager {
protected:
    void Awake() override;
    void OnLeaveRootPanel() override;
};

}  // namespace Tarvo
