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

/// Opening the main menu shows the main panel and places the next level behind it; the panel's start button
/// starts the race. Until the result screens exist, the menu opens again a moment after a race (a failure past a
/// checkpoint respawns there instead).
class MainSceneManager : public engine::Component {
public:
    /// The UI framework's processing popup: shown with its text while an ad loads, closed when it ends.
    static inline engine::Event<std::string_view> onProcessingPopupOpen;
    static inline engine::Event<> onProcessingPopupClose;
    /// The main menu opened.
    static inline engine::Event<> onMainMenuOpened;

    /// The scene's UI manager.
    engine::Ref<AUIManager> uiManager;
    /// s from the end of a race until the next level is placed (while no result screens exist).
    float m_nextRaceDelay = 2.0f;

    /// Returns false, and nothing happens, when no video can be watched. Otherwise game time is frozen while the
    /// video runs and `adEvent` hears Rewarded or Failed when it ends. `location` is not forwarded.
    static bool ShowRewardedVideo(std::function<void(RewardedVideoEvent)> adEvent, std::string_view location);
    /// The first opening of the main menu places this level instead of the next one (the command line's
    /// --level, for previews and play-testing); empty: the level flow chooses.
    static inline std::string firstLevel;
    void OnQuit();

protected:
    void Start() override;

private:
    void OpenMainMenu();
    static int IndexInList(const std::string& level);
    engine::Routine AfterRace(bool win);
};

}  // namespace Tarvo
