/*
 * Runs a timer-driven state machine for one rewarded video at a time. A single static State holds
 * the phase, the pending callback, the presenter and one countdown that loading and playing share.
 * Update drains that countdown: when loading runs out it becomes Ready and raises the loaded
 * event, and when a showing video runs out it goes through Finish, which reports the result and
 * starts loading again. Until Initialize has run, ShowRewarded answers false at once.
 */
#include "Services/ZTMediation.h"

#include <cmath>
#include <utility>

#include "Services/ZTHeadlessVideoPresenter.h"
#include "engine/core/Log.h"

namespace Tarvo {
namespace {

enum class Phase { Uninitialised, Loading, Ready, Showing };

struct State {
    Phase phase = Phase::Uninitialised;
    ServiceSettings settings;
    std::unique_ptr<ZTHouseVideoPresenter> presenter;
    float remaining = 0.0f;  // s until ready (Loading) or until the video's end (Showing)
    int shownCountdown = -1;
    bool withheld = false;  // loading never ends (a script's "no video")
    std::function<void(bool)> onDone;
};

State& state() {
    static State s;
    return s;
}

void StartLoading() {
    State& s = state();
    s.phase = Phase::Loading;
    s.remaining = s.settings.rewardedReadyDelay;
}

/// Closes the video and hands the result over last, so the callback may already ask for the next video.
void Finish(bool earned) {
    State& s = state();
    s.presenter->Close();
    // Moved out and cleared before the call, so a ShowRewarded made inside the callback can store
    // its own without losing it here.
    std::function<void(bool)> onDone = std::move(s.onDone);
    s.onDone = nullptr;
    // Leaves Showing before the callback runs, so a CloseRewarded called from it cannot finish the
    // same video twice.
    StartLoading();
    if (!earned) engine::Log::Debug("Rewarded video closed before its end: no reward");
    if (onDone) onDone(earned);
}

void ShowCountdown() {
    State& s = state();
    // Rounds up: 2.3 s left shows 3, and exactly 2.0 shows 2. The presenter is called only when
    // this whole number changes.
    const int secondsLeft = static_cast<int>(std::ceil(s.remaining));
    if (secondsLeft == s.shownCountdown) return;
    s.shownCountdown = secondsLeft;
    s.presenter->ShowCountdown(secondsLeft);
}

}  // namespace

void ZTMediation::Initialize(const ServiceSettings& settings, std::unique_ptr<ZTHouseVideoPresenter> presenter) {
    Shutdown();
    State& s = state();
    s.settings = settings;
    s.presenter = presenter ? std::move(presenter) : std::make_unique<ZTHeadlessVideoPresenter>();
    StartLoading();
}

void ZTMediation::Update(float unscaledDeltaTime) {
    State& s = state();
    if (s.phase != Phase::Loading && s.phase != Phase::Showing) return;
    s.remaining -= unscaledDeltaTime;
    if (s.phase == Phase::Showing) {
        if (s.remaining <= 0.0f) return Finish(true);
        return ShowCountdown();
    }
    // While withheld, the countdown keeps running below zero without reaching Ready; MakeReady
    // lifts that.
    if (s.remaining > 0.0f || s.withheld) return;
    s.phase = Phase::Ready;
    Callbacks.OnRewardedAdLoaded.Raise(ZTAdInfo{});
}

void ZTMediation::Shutdown() {
    State& s = state();
    // Must come before the presenter is reset, because Finish closes the video through it. The
    // Loading phase Finish leaves behind is overwritten next.
    if (s.phase == Phase::Showing) Finish(false);
    s.phase = Phase::Uninitialised;
    s.withheld = false;
    s.presenter.reset();
}

bool ZTMediation::isInitialized() { return state().phase != Phase::Uninitialised; }

bool ZTMediation::IsRewardedReady() { return state().phase == Phase::Ready; }

void ZTMediation::ShowRewarded(std::function<void(bool)> onDone, std::string_view /*placement*/) {
    State& s = state();
    if (s.phase != Phase::Ready) {
        if (onDone) onDone(false);
        return;
    }
    s.phase = Phase::Showing;
    s.onDone = std::move(onDone);
    s.remaining = s.settings.houseVideoDuration;
    s.shownCountdown = -1;
    s.presenter->Open(s.settings.houseVideoDuration);
    ShowCountdown();
    Callbacks.OnRewardedAdDisplayed.Raise(ZTAdInfo{});
}

void ZTMediation::CloseRewarded() {
    if (state().phase == Phase::Showing) Finish(false);
}

bool ZTMediation::IsShowing() { return state().phase == Phase::Showing; }

void ZTMediation::MakeReady() {
    State& s = state();
    s.withheld = false;
    if (s.phase != Phase::Loading) return;
    s.remaining = 0.0f;
    // A zero step on a zero countdown takes Update's normal ready branch, so listeners get the
    // loaded event as after a real wait.
    Update(0.0f);
}

void ZTMediation::Withhold() {
    State& s = state();
    if (s.phase != Phase::Loading && s.phase != Phase::Ready) return;
    s.withheld = true;
    StartLoading();
}

bool ZTMediation::FinishShowing() {
    if (!IsShowing()) return false;
    Finish(true);
    return true;
}

ZTHouseVideoPresenter* ZTMediation::presenter() { return state().presenter.get(); }

}  // namespace Tarvo
