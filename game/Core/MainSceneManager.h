// MainSceneManager: opens the main scene once the configuration is ready, and wraps every rewarded video.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Services/RewardedVideoEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tarvo {

class AUIManager;

/// Opening the main menu places the next level behind it; the menu's start button starts the race under the
/// HUD.
class MainSceneManager : public engine::Component {
public:
    /// The UI framework's processing popup: shown with its text while an ad loads, closed when it ends.
    static inline engine::Event<std::string_view> onProcessingPopupOpen;
    static inline engine::Event<> onProcessingPopupClose;
    /// The main menu opened.
    static inline engine::Event<> onMainMenuOpened;

    /// The scene's UI manager.
    engine::Ref<AUIManager> uiManager;

    /// Returns false, and nothing happens, when no video can be watched. Otherwise game time is frozen while the
    /// video runs and `adEvent` hears Rewarded or Failed when it ends. `location` is not forwarded.
    static bool ShowRewardedVideo(std::function<void(RewardedVideoEvent)> adEvent, std::string_view location);
    /// The first opening of the main menu places this level instead of the next one (the command line's
    /// --level, for previews and play-testing); empty: the level flow chooses.
    static inline std::string firstLevel;
    void OnQuit();
    /// Behind the screen fade: the main menu becomes the root, `swapLevel` changes the level, and the screen clears
    /// once the new level has its car in place, so no level change shows the camera travelling.
    void ToMenuBehindFade(std::function<void()> swapLevel);
    /// The same with the next level of the level flow: where every finished race leads.
    void ToMenuWithNextLevel();
    /// The same for another panel: `openPanel` opens it when the screen is dark and it becomes the root.
    void ToPanelBehindFade(std::function<void()> openPanel, std::function<void()> swapLevel);

protected:
    void Start() override;

private:
    /// The rating prompt asks through the scene's rating popup.
    void HandRatingDialogOver();
    void OpenMainMenu();
    static int IndexInList(const std::string& level);
    engine::Routine FadeOutWhenPlaced();
    bool m_toMenu = false;
};

}  // namespace Tarvo
