// ZTMediation: rewarded videos, served locally by a house video that is ready a moment after start.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "Services/ServiceSettings.h"
#include "Services/ZTAdInfo.h"
#include "Services/ZTHouseVideoPresenter.h"
#include "engine/core/Event.h"

namespace Tarvo {

/// States: uninitialised → loading (`rewardedReadyDelay` s of unscaled time) → ready → showing (the video runs
/// `houseVideoDuration` s of unscaled time, so it plays while the game's time is frozen) → loading again.
/// Unscaled time comes through Update. Every callback runs on the main thread. Static; main thread only.
class ZTMediation {
public:
    struct CallbackList {
        engine::Event<const ZTAdInfo&> OnRewardedAdLoaded;     // a video became ready
        engine::Event<const ZTAdInfo&> OnRewardedAdDisplayed;  // a video started playing
    };
    static inline CallbackList Callbacks;

    /// Starts loading the first video; `presenter` shows the videos (headless when none is given).
    static void Initialize(const ServiceSettings& settings, std::unique_ptr<ZTHouseVideoPresenter> presenter = {});
    /// Advances loading and playing by `unscaledDeltaTime` seconds.
    static void Update(float unscaledDeltaTime);
    /// Ends the launch: uninitialised again; a video still showing ends unearned.
    static void Shutdown();

    /// The mediation platform is up (read together with IsRewardedReady).
    static bool isInitialized();
    /// A video is loaded and can be shown now.
    static bool IsRewardedReady();
    /// Shows the loaded video. `onDone` is called exactly once: true when the video ran to its end, false when it
    /// was closed early or could not be shown (then at once). `placement` names the spot; the game passes "".
    static void ShowRewarded(std::function<void(bool)> onDone, std::string_view placement);
    /// The player closed the video before its end: nothing is earned.
    static void CloseRewarded();

    /// A video is showing.
    static bool IsShowing();

    // Seams for scripts and tests, which set the video's state instead of waiting for it.
    /// A video is ready now: one loading (or withheld) finishes at once. Nothing while one shows.
    static void MakeReady();
    /// No video can be had: the ready one is dropped and none loads until MakeReady. Nothing while one shows.
    static void Withhold();
    /// The showing video runs to its end now, earned. False when none is showing.
    static bool FinishShowing();

    /// The presenter in use, or nullptr before Initialize.
    static ZTHouseVideoPresenter* presenter();
};

}  // namespace Tarvo
