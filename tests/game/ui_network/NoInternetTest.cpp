// The no-internet guard over the main scene's views: the popup comes with the network's loss, freezes game time,
// ignores its button while offline and goes by itself when the network returns.
#include <gtest/gtest.h>

#include "Core/InternetCheck.h"
#include "UiFixture.h"
#include "UI/Popups/LeaveGamePopup.h"
#include "UI/Popups/NoInternetPopup.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"

namespace Tarvo {
namespace {

// Switches the device's reported network state by hand and runs frames so that the guard can
// react. On a loss the guard shows the popup and sets the time scale to 0; on the return it hides
// the popup and sets the scale back to 1. Each change of state needs a frame before it is checked.
class NoInternetTest : public Fixtures::UiFixture {
protected:
    NoInternetTest() {
        // Set before the guard exists, so that it starts online whatever network the test machine
        // has.
        engine::Device::SetNetworkReachable(true);
        guard = &scene.CreateObject("InternetCheck").AddComponent<InternetCheck>();
        guard->uiManager = *manager;
        runner.Frame();
    }
    // Both settings are static and outlive the scene. Two of the tests end offline, so without
    // this the next test would start with game time frozen.
    ~NoInternetTest() override {
        engine::Device::SetNetworkReachable(std::nullopt);
        engine::Time::SetTimeScale(1.0f);
    }
    NoInternetPopup* popup() const { return manager->GetPopup<NoInternetPopup>(); }
    bool shown() const { return manager->activePopup() == popup() && popup()->object().activeSelf(); }

    InternetCheck* guard = nullptr;
};

TEST_F(NoInternetTest, BlocksWhileOfflineAndGoesWhenTheNetworkReturns) {
    EXPECT_FALSE(shown());
    engine::Device::SetNetworkReachable(false);
    runner.Frame();
    ASSERT_TRUE(shown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    const double before = engine::Time::timeAsDouble();
    // Frames go on running at scale 0, so the popup stays alive while the game clock stands still.
    for (int i = 0; i < 120; ++i) runner.Frame();
    EXPECT_TRUE(shown());
    EXPECT_EQ(engine::Time::timeAsDouble(), before) << "game time ran under the popup";

    Tap(popup()->m_button->object());
    EXPECT_TRUE(shown()) << "the button closed the popup with no network";

    engine::Device::SetNetworkReachable(true);
    runner.Frame();
    EXPECT_FALSE(shown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    runner.Frame();
    EXPECT_GT(engine::Time::timeAsDouble(), before);
}

TEST_F(NoInternetTest, TakesOverFromAnOpenPopupAndBackCannotCloseIt) {
    manager->OpenPopup<LeaveGamePopup>();
    runner.Frame();
    engine::Device::SetNetworkReachable(false);
    runner.Frame();
    ASSERT_TRUE(shown());
    manager->Back(false);
    runner.Frame();
    EXPECT_TRUE(shown());
}

TEST_F(NoInternetTest, ASecondGuardRemovesItself) {
    auto& second = scene.CreateObject("InternetCheck2").AddComponent<InternetCheck>();
    second.uiManager = *manager;
    // The duplicate must mark itself as soon as it is added, before any frame runs.
    EXPECT_TRUE(second.isDestroying());
    runner.Frame();
    EXPECT_EQ(InternetCheck::instance(), guard);
    // The loss comes after the duplicate is gone, which shows that its removal left the first
    // guard working.
    engine::Device::SetNetworkReachable(false);
    runner.Frame();
    EXPECT_TRUE(shown()) << "the first guard stopped watching";
}

}  // namespace
}  // namespace Tarvo
