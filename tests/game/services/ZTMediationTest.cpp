/*
 * Runs the rewarded-video service against a headless presenter, counting frames instead of waiting
 * on a clock. The fixture joins the loaded and displayed events, starts the services, and collects
 * the answer of each show in one list, so a test can check how many answers came and in what
 * order. Tests step frames past the load and the video's end, then compare the list, the counters
 * and the presenter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ServicesFixture.h"
#include "Services/ZTHeadlessVideoPresenter.h"
#include "Services/ZTMediation.h"
#include "engine/core/Time.h"

namespace Tarvo::Fixtures {
namespace {

/// At 60 frames a second: the video is ready 2 s after start and runs 5 s.
class ZTMediationTest : public ServicesFixture {
protected:
    ZTMediationTest() {
        loaded = ZTMediation::Callbacks.OnRewardedAdLoaded.Join([this](const ZTAdInfo&) { ++loadedCount; });
        displayed = ZTMediation::Callbacks.OnRewardedAdDisplayed.Join([this](const ZTAdInfo&) { ++displayedCount; });
        StartServices();
    }
    void Show() {
        ZTMediation::ShowRewarded([this](bool earned) { results.push_back(earned); }, "");
    }
    // The cast drops any part frame: 1.9 s is 114 frames, and 0.2 s more makes 126, past the 120
    // at which the video is ready.
    void RunSeconds(double seconds) { runner.RunFrames(static_cast<std::int64_t>(seconds * 60.0)); }
    // The cast is unchecked, so it holds only while the services install the headless presenter.
    ZTHeadlessVideoPresenter& presenter() { return static_cast<ZTHeadlessVideoPresenter&>(*ZTMediation::presenter()); }

    int loadedCount = 0;
    int displayedCount = 0;
    std::vector<bool> results;
    engine::Subscription loaded;
    engine::Subscription displayed;
};

TEST_F(ZTMediationTest, BecomesReadyAMomentAfterStart) {
    EXPECT_TRUE(ZTMediation::isInitialized());
    RunSeconds(1.9);
    EXPECT_FALSE(ZTMediation::IsRewardedReady());
    EXPECT_EQ(loadedCount, 0);
    RunSeconds(0.2);
    EXPECT_TRUE(ZTMediation::IsRewardedReady());
    EXPECT_EQ(loadedCount, 1);
}

TEST_F(ZTMediationTest, NotReadyGivesFalseAtOnce) {
    Show();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(displayedCount, 0);
    EXPECT_EQ(presenter().openCount(), 0);
}

TEST_F(ZTMediationTest, EarnedOnlyWhenTheVideoRanToItsEnd) {
    RunSeconds(2.1);
    Show();
    EXPECT_EQ(displayedCount, 1);
    EXPECT_FALSE(ZTMediation::IsRewardedReady());
    EXPECT_TRUE(presenter().isOpen());
    // 294 frames, just short of the video's 300; the next 12 carry it over the end.
    RunSeconds(4.9);
    EXPECT_TRUE(results.empty()) << "not before its end";
    RunSeconds(0.2);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(presenter().isOpen());
    EXPECT_EQ(presenter().countdown(), (std::vector<int>{5, 4, 3, 2, 1}));
    RunSeconds(10.0);
    EXPECT_EQ(results.size(), 1u) << "onDone exactly once";
}

TEST_F(ZTMediationTest, ClosedEarlyEarnsNothing) {
    RunSeconds(2.1);
    Show();
    RunSeconds(4.0);
    ZTMediation::CloseRewarded();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(presenter().isOpen());
    // A second close must add no answer, nor may the moment the video would have ended, which the
    // next 6 s pass.
    ZTMediation::CloseRewarded();
    RunSeconds(6.0);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(ZTMediationTest, RunsOnUnscaledTimeWhileTheGameIsFrozen) {
    RunSeconds(2.1);
    Show();
    engine::Time::SetTimeScale(0.0f);
    RunSeconds(5.1);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(ZTMediationTest, ReloadsAfterAShow) {
    RunSeconds(2.1);
    Show();
    RunSeconds(5.1);
    // The load starts when the video ends, not when it opens: otherwise it would be ready by now.
    EXPECT_FALSE(ZTMediation::IsRewardedReady());
    RunSeconds(2.1);
    EXPECT_TRUE(ZTMediation::IsRewardedReady());
    EXPECT_EQ(loadedCount, 2);
}

TEST_F(ZTMediationTest, ASecondShowWhileOneRunsFailsAndLeavesTheFirstRunning) {
    RunSeconds(2.1);
    Show();
    Show();
    // The refusal comes at once, so false stands before the first show's true.
    EXPECT_EQ(results, std::vector<bool>{false});
    RunSeconds(5.1);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace Tarvo::Fixtures
