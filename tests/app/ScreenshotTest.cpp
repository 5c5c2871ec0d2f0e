// An offscreen picture's waits end: at their limit of game time, or at once when a stop signal arrives.
#include <gtest/gtest.h>

#include <csignal>

#include "Screenshot.h"
#include "Vehicle/AutopilotSeat.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/StopSignal.h"

namespace app {
namespace {

TEST(ScreenshotTest, WaitingForAFlipThatNeverComesEndsAtItsLimit) {
    engine::Scene scene;  // an autopilot, but no level: nothing flips
    scene.CreateObject("AutopilotSeat").AddComponent<Tarvo::AutopilotSeat>();
    engine::FrameLoop loop(scene);
    EXPECT_EQ(Screenshot::UntilFirstFlip(loop, 2.0), Screenshot::Wait::TimedOut);
    EXPECT_EQ(engine::Time::frameCount(), 120);
}

TEST(ScreenshotTest, WithoutTheAutopilotNoFlipIsWaitedFor) {
    engine::Scene scene;  // the game as launched: a picture's run takes no touches, so nothing drives
    engine::FrameLoop loop(scene);
    EXPECT_EQ(Screenshot::UntilFirstFlip(loop), Screenshot::Wait::NoDriver);
    EXPECT_EQ(engine::Time::frameCount(), 0);
}

TEST(ScreenshotTest, AStopSignalEndsTheWaitAndQuitsOnce) {
    engine::StopSignal::Install();
    engine::Scene scene;
    scene.CreateObject("AutopilotSeat").AddComponent<Tarvo::AutopilotSeat>();
    engine::FrameLoop loop(scene);
    int quits = 0;
    const engine::Subscription quit = engine::Application::onQuit.Join([&] { ++quits; });
    EXPECT_TRUE(Screenshot::RunFrames(loop, 10));
    std::raise(SIGTERM);
    EXPECT_EQ(Screenshot::UntilFirstFlip(loop), Screenshot::Wait::Stopped);
    EXPECT_FALSE(Screenshot::RunFrames(loop, 10));
    EXPECT_EQ(engine::Time::frameCount(), 10) << "no frame after the signal";
    EXPECT_EQ(quits, 1) << "the game saves as on quit, once";
    engine::StopSignal::Reset();
    std::signal(SIGTERM, SIG_DFL);
}

}  // namespace
}  // namespace app
