// ZTHouseVideoPresenter: what shows the house rewarded video to the player: a full-screen overlay with a countdown.
#pragma once

namespace Tarvo {

/// The mediation layer drives it; it never decides anything. The player's close button, when the form has one,
/// calls ZTMediation::CloseRewarded().
class ZTHouseVideoPresenter {
public:
    virtual ~ZTHouseVideoPresenter() = default;

    /// The video starts; it runs `durationSeconds`.
    virtual void Open(float durationSeconds) = 0;
    /// Whole seconds left, counted down while the video runs (called when the number changes).
    virtual void ShowCountdown(int secondsLeft) = 0;
    /// The video is over (ran to its end or was closed).
    virtual void Close() = 0;
};

}  // namespace Tarvo
