/*
 * Plays the house video through the mediation with its real overlay and follows it to both
 * endings: running out, which earns the reward, and the close button, which does not. The
 * overlay's widgets exist only while a video shows, so a null root means that it is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ServicesFixture.h"
#include "Services/ZTHouseVideoOverlay.h"
#include "Services/ZTMediation.h"
#include "engine/core/Object.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo::Fixtures {
namespace {

class ZTHouseVideoOverlayTest : public ServicesFixture {
protected:
    ZTHouseVideoOverlayTest() {
        auto presenter = std::make_unique<ZTHouseVideoOverlay>(scene);
        // Ownership moves to the service layer below; this pointer only observes.
        overlay = presenter.get();
        engine::ui::UiSystem::Of(scene).SetViewport({1280, 720});
        ZTSdk::Initialize(scene, settings, std::move(presenter));
        runner.RunFrames(150);  // ready after 2 s
    }
    // Gives "(none)" when no overlay or countdown exists, so a comparison fails readably instead
    // of crashing.
    std::string Countdown() const {
        engine::Object* o = overlay->root() ? overlay->root()->FindDeep("Countdown") : nullptr;
        return o ? o->GetComponent<engine::ui::Text>()->text : "(none)";
    }
    ZTHouseVideoOverlay* overlay = nullptr;
    std::vector<bool> results;
};

TEST_F(ZTHouseVideoOverlayTest, ShowsTheCountdownAboveEverythingAndGoesAtTheEnd) {
    ASSERT_TRUE(ZTMediation::IsRewardedReady());
    ZTMediation::ShowRewarded([this](bool earned) { results.push_back(earned); }, "");
    runner.Frame();
    ASSERT_NE(overlay->root(), nullptr);
    EXPECT_EQ(overlay->root()->GetComponent<engine::ui::Canvas>()->sortingOrder, 1000);
    EXPECT_EQ(Countdown(), "5");
    // After 121 frames in all the countdown reads 3, and 200 more outlast the video.
    runner.RunFrames(120);
    EXPECT_EQ(Countdown(), "3");
    runner.RunFrames(200);
    EXPECT_EQ(overlay->root(), nullptr);
    EXPECT_EQ(results, (std::vector<bool>{true}));
}

TEST_F(ZTHouseVideoOverlayTest, ItsCloseButtonEndsTheVideoWithoutAReward) {
    ZTMediation::ShowRewarded([this](bool earned) { results.push_back(earned); }, "");
    runner.RunFrames(60);
    // The close button sits in the top-right corner of the 1280x720 window.
    auto& touch = engine::TouchInput::Of(scene);
    // The offset of 110 canvas units shrinks with the window: 110 * 720 / 1080 is about 73 pixels,
    // which gives roughly (1207, 73).
    touch.PointerDown({1280.0f - 110.0f * 720.0f / 1080.0f, 110.0f * 720.0f / 1080.0f});
    // A frame between down and up lets the press be handled before the release.
    runner.Frame();
    touch.PointerUp({1280.0f - 110.0f * 720.0f / 1080.0f, 110.0f * 720.0f / 1080.0f});
    runner.RunFrames(2);
    EXPECT_EQ(overlay->root(), nullptr);
    EXPECT_EQ(results, (std::vector<bool>{false}));
}

}  // namespace
}  // namespace Tarvo::Fixtures
