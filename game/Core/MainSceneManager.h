// MainSceneManager: opens the main scene once the configuration is ready, and wraps every rewarded video.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Services/RewardedVideoEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tarvo {

/// Until the menus exist, opening the main menu places the next level and the first touch starts it; after a
/// race the next level is placed the same way (a failure past a checkpoint respawns there instead).
class MainSceneManager : public engine::Component {
public:
    /// The UI framework's processing popup: shown with its text while an ad loads, closed when it ends.
    static inline engine::Event<std::string_view> onProcessingPopupOpen;
    static inline engine::Event<> onProcessingPopupClose;
    /// The main menu opened.
    static inline engine::Event<> onMainMenuOpened;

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
    void Update() override;

private:
    void OpenMainMenu();
    static int IndexInList(const std::string& level);
    engine::Routine AfterRace(bool win);
    bool m_waitingForStart = false;
};

}  // namespace Tarvo
