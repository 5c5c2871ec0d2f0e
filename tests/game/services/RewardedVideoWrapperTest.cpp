// The one rewarded-video entry point of the screens: availability, frozen time, and the codes its callers hear.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "Core/MainSceneManager.h"
#include "Services/RewardedVideoEvent.h"
#include "World/GameServices.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Tarvo {
namespace {

class RewardedVideoWrapperTest : public ::testing::Test {
protected:
    RewardedVideoWrapperTest() {
        engine::Log::SetEcho(false);
        GameServices& services = GameServices::Current();
        saved = services;
        services.canWatchRewardedVideo = [this] { return available; };
        services.showRewardedVideo = [this](std::function<void(bool)> onDone) { pending = std::move(onDone); };
    }
    // The replaced hooks capture this fixture, so they must be gone before it is. Time scale and
    // log echo are also shared by later tests.
    ~RewardedVideoWrapperTest() override {
        GameServices::Current() = saved;
        engine::Time::SetTimeScale(1.0f);
        engine::Log::SetEcho(true);
    }

    engine::Scene scene;  // the clock whose time scale the wrapper freezes
    GameServices saved;
    bool available = true;
    // Empty until a video is shown, so it also tells whether the service was asked at all.
    std::function<void(bool)> pending;
    std::vector<RewardedVideoEvent> heard;
};

TEST_F(RewardedVideoWrapperTest, CallersHearTheServiceLayersCodes) {
    for (const auto& [rewarded, expected] : {std::pair{true, RewardedVideoEvent::Rewarded},
                                             std::pair{false, RewardedVideoEvent::Failed}}) {
        heard.clear();
        ASSERT_TRUE(MainSceneManager::ShowRewardedVideo([this](RewardedVideoEvent e) { heard.push_back(e); }, "Test"));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "game time waits for the video";
        ASSERT_TRUE(pending);
        // Ends the video: true must reach the caller as Rewarded and false as Failed, exactly once
        // each, with game time running again.
        pending(rewarded);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], expected);
    }
    // Pins the numeric values of the codes, which a reordering of the enum would change unnoticed.
    EXPECT_EQ(static_cast<int>(RewardedVideoEvent::Rewarded), 2);
    EXPECT_EQ(static_cast<int>(RewardedVideoEvent::Failed), 3);
}

// The first log line is written before availability is checked and the second only once a video is
// there, so a refused call leaves just the first. Time is never left frozen.
TEST_F(RewardedVideoWrapperTest, NoVideoMeansFalseAndNothingElse) {
    available = false;
    engine::LogCapture log;
    EXPECT_FALSE(MainSceneManager::ShowRewardedVideo([this](RewardedVideoEvent e) { heard.push_back(e); }, "Test"));
    EXPECT_FALSE(pending);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("SHOW REWARDED VIDEO CALLED:)"));
    EXPECT_FALSE(log.Contains("CAN WATCH REWARDED VIDEO :)"));
}

}  // namespace
}  // namespace Tarvo
