/*
 * Drives one button through simulated touches and stepped frames, and checks its clicks, hold
 * repeats, ad gating, idle and press animations, fading, skins and feedback. The base fixture
 * supplies the scene and the Press, Release and Tap helpers, each of which runs frames itself, so
 * those frames count in the timings below. Every click on the shared button is recorded with its
 * frame number, which lets a test check both how many came and when. Tests whose settings must be
 * in place when a button wakes build it under an inactive holder and activate that afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Core/ApplicationManager.h"
#include "Core/SoundManager.h"
#include "Core/Vibration.h"
#include "Services/ZTAnalyticsRecorder.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Fixtures {
namespace {

class PushButtonTest : public UiFixture {
protected:
    // Each click is stored as the number of the frame it came in, so the hold test can measure the
    // gaps between repeats as well as count them.
    PushButtonTest() {
        engine::Object& canvas = UiBuilder::Canvas(scene, "TestCanvas", 50);
        button = &UiBuilder::Button(canvas, "RepeatButton", "+", UiLook::ButtonRole::Main, {0.5f, 0.5f}, {0.0f, 0.0f});
        clickJoin = button->onClick.Join([this] { clickFrames.push_back(engine::Time::frameCount()); });
        runner.Frame();
    }
    PushButton* button = nullptr;
    std::vector<std::int64_t> clickFrames;
    engine::Subscription clickJoin;
};

TEST_F(PushButtonTest, AClickLogsADesignEventNamedAfterTheObject) {
    ZTAnalyticsRecorder recorder;
    Tap(button->object());
    ASSERT_EQ(clickFrames.size(), 1u);
    ASSERT_EQ(recorder.events().size(), 1u);
    EXPECT_EQ(recorder.events()[0].name, "RepeatButton");
    EXPECT_EQ(recorder.events()[0].value, 0.0f);
}

TEST_F(PushButtonTest, HoldingRepeatsAfterTheDelayThenAtTheFrequencyAndOnceMoreOnRelease) {
    button->m_repeatOnHold = true;
    button->m_holdDelay = 0.5f;
    button->m_holdFrequency = 0.1f;
    Press(button->object());
    const std::int64_t down = engine::Time::frameCount();
    // Press has already run one frame, so 59 more make 60, which is 1 s at 60 Hz.
    runner.RunFrames(59);  // held for 1 s in all
    ASSERT_FALSE(clickFrames.empty());
    // The first repeat comes in the first frame at or past 0.5 s of holding.
    EXPECT_NEAR(static_cast<double>(clickFrames[0] - down), 29.0, 1.0);
    for (std::size_t i = 1; i < clickFrames.size(); ++i) {
        // 0.1 s is 6 frames, but rounding in the summed frame times can push a repeat into the
        // next one, so a gap of 6 or 7 passes (5.9 to 7.1).
        EXPECT_NEAR(static_cast<double>(clickFrames[i] - clickFrames[i - 1]), 6.5, 0.6) << i;
    }
    // With the first repeat near frame 29, gaps of 6 give 29, 35, 41, 47, 53 and 59, six clicks;
    // gaps of 7 give 29, 36, 43, 50 and 57, five. The bounds leave room for one fewer.
    const std::size_t repeats = clickFrames.size();
    EXPECT_GE(repeats, 4u);
    EXPECT_LE(repeats, 6u);
    // Letting go adds one click of its own even after repeats, and the 30 frames that follow show
    // that the repeating has ended with it.
    Release(button->object());
    EXPECT_EQ(clickFrames.size(), repeats + 1);
    runner.RunFrames(30);
    EXPECT_EQ(clickFrames.size(), repeats + 1);
}

TEST_F(PushButtonTest, BecomingNonInteractableWhileHeldStopsRepeatingAndShowsTheVeil) {
    button->m_repeatOnHold = true;
    Press(button->object());
    // The delay and frequency are left at their defaults here, so this relies on the default delay
    // being over within these 41 frames, about 0.68 s.
    runner.RunFrames(40);
    const std::size_t before = clickFrames.size();
    ASSERT_GT(before, 0u);
    // Disabling ends the hold at once, without waiting for a frame. The later release must then
    // add nothing, unlike the extra click a normal release gives.
    button->SetInteractable(false);
    EXPECT_FALSE(button->isHolding());
    EXPECT_TRUE(button->m_veil->activeSelf());
    runner.RunFrames(30);
    Release(button->object());
    EXPECT_EQ(clickFrames.size(), before);
}

TEST_F(PushButtonTest, AnAdButtonWaitsForAVideoAndTurnsInteractableWhenOneIsAvailable) {
    engine::Object& canvas = UiBuilder::Canvas(scene, "AdCanvas", 60);
    engine::Object& holder = UiBuilder::Widget(canvas, "AdHolder", {0.5f, 0.5f}, {0.0f, 300.0f}, {10.0f, 10.0f});
    // The holder is inactive while the button is built, so AdButton is already set and the
    // listener already joined when the button wakes.
    holder.SetActive(false);
    PushButton& ad = UiBuilder::Button(holder, "WatchButton", "WATCH", UiLook::ButtonRole::Main, {0.5f, 0.5f}, {});
    ad.AdButton = true;
    std::vector<bool> changes;
    auto join = ad.onInteractableChangeAction.Join([&](bool v) { changes.push_back(v); });
    holder.SetActive(true);  // no application: no video can be watched
    // The request is refused while no video is available: the button stays non-interactable under
    // its veil.
    ad.SetInteractable(true);
    EXPECT_FALSE(ad.interactable);
    EXPECT_TRUE(ad.m_veil->activeSelf());
    ApplicationManager::onRewardedVideoAvailabilityChange.Raise(true);
    EXPECT_TRUE(ad.IsAdAvailable());
    EXPECT_TRUE(ad.interactable);
    EXPECT_FALSE(ad.m_veil->activeSelf());
    // Listeners get the resulting state, not the requested one: asking for true above was reported
    // as false. They also get repeats, here false twice in a row, so they must not take each call
    // for a change.
    EXPECT_EQ(changes, (std::vector<bool>{false, false, true}));
    // Losing the video disables the button again with no call to SetInteractable.
    ApplicationManager::onRewardedVideoAvailabilityChange.Raise(false);
    EXPECT_FALSE(ad.interactable);
}

TEST_F(PushButtonTest, IdleAnimationsRunWhileInteractableAndResetWhenStopped) {
    button->m_isBouncing = true;
    button->isScalingSlowly = false;
    button->SetInteractable(true);
    engine::Transform& content = button->m_animationTransform->transform();
    float swing = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {  // the 0.5 s delay, then the 0.4 s punch
        runner.Frame();
        // Frames 0 to 28 end at 29/60 s, about 0.48 s, still inside the delay, so the scale must
        // be exactly 1. The frame at the boundary itself is not checked.
        if (frame < 29) {
            EXPECT_EQ(content.localScale(), glm::vec3(1.0f)) << frame;
        }
        // Keeps the largest distance from full size in either direction, since a punch may swing
        // above and below it.
        swing = std::max(swing, std::abs(content.localScale().x - 1.0f));
    }
    EXPECT_GT(swing, 0.05f);
    // Stopping restores the scale at once, before another frame runs; the 60 frames after that
    // prove that no animation is left to move it again.
    button->SetInteractable(false);
    EXPECT_EQ(content.localScale(), glm::vec3(1.0f));
    runner.RunFrames(60);
    EXPECT_EQ(content.localScale(), glm::vec3(1.0f));
}

TEST_F(PushButtonTest, PressFeedbackShrinksThenSettlesBackToFullSize) {
    button->m_bounceOnClick = true;
    engine::Transform& content = button->m_animationTransform->transform();
    Press(button->object());
    // With the frame inside Press this makes 11 frames, about 0.18 s, by which time the content
    // must have shrunk to 0.85 and be holding there.
    runner.RunFrames(10);
    EXPECT_NEAR(content.localScale().x, 0.85f, 1e-3f);
    Release(button->object());
    runner.RunFrames(20);
    EXPECT_NEAR(content.localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(clickFrames.size(), 1u);
}

}  // namespace
}  // namespace Tarvo::Fixtures

namespace Tarvo::Fixtures {
namespace {

TEST_F(PushButtonTest, TheShineCrossesTheButtonThenRestsAndGoesBackWhenStopped) {
    button->m_isShining = true;
    button->m_shineStartDelay = 0.5f;
    button->SetInteractable(true);
    auto& shine = *button->m_shineImage->object().GetComponent<engine::ui::RectTransform>();
    // The resting place is minus half the shine's size on both axes: a shine 100 wide rests at x =
    // -50.
    const glm::vec2 rest = -0.5f * shine.sizeDelta;
    EXPECT_EQ(shine.anchoredPosition, rest);
    runner.RunFrames(30 + 60);  // the delay, then half the 2 s crossing
    // A full crossing covers the shine's width plus the button's. Half of it is due after 30 + 60
    // frames, and the 5% tolerance absorbs a frame or so, each being 1/120 of the crossing.
    const float travel = shine.sizeDelta.x + button->object().GetComponent<engine::ui::RectTransform>()->sizeDelta.x;
    EXPECT_NEAR(shine.anchoredPosition.x, rest.x + 0.5f * travel, 0.05f * travel);
    // This reaches frame 180, or 3 s. The crossing ended at 0.5 + 2 = 2.5 s, so the shine stands
    // at the far end.
    runner.RunFrames(90);  // into the pause
    EXPECT_NEAR(shine.anchoredPosition.x, rest.x + travel, 1e-3f);
    button->SetInteractable(false);
    EXPECT_EQ(shine.anchoredPosition, rest);
}

}  // namespace
}  // namespace Tarvo::Fixtures

namespace Tarvo::Fixtures {
namespace {

TEST_F(PushButtonTest, HideFadesItsGroupOutAndLetsTouchesThroughAndShowUndoesIt) {
    auto& group = button->object().AddComponent<engine::ui::CanvasGroup>();
    button->m_fadeGroup = group;
    // Touches are let through from the moment of the call, while the fade still has 0.2 s, or 12
    // frames, to run; the 15 frames below outlast it.
    button->Hide(0.2f);
    EXPECT_FALSE(button->isInteractable());
    EXPECT_FALSE(group.blocksRaycasts);
    runner.RunFrames(15);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    // A tap at the hidden button's place must not click it, whereas the same tap after Show gives
    // exactly one click.
    Tap(button->object());
    EXPECT_TRUE(clickFrames.empty());
    button->Show(0.2f);
    runner.RunFrames(15);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.blocksRaycasts);
    Tap(button->object());
    EXPECT_EQ(clickFrames.size(), 1u);
}

}  // namespace
}  // namespace Tarvo::Fixtures

namespace Tarvo::Fixtures {
namespace {

TEST_F(PushButtonTest, OnWakingOnlyTheConfiguredSkinShows) {
    engine::Object& holder = UiBuilder::Widget(*button->object().parent(), "SkinHolder", {0.5f, 0.5f}, {}, {10.0f, 10.0f});
    // Kept inactive until both skin lists are filled, because the choice between them is made when
    // the button wakes.
    holder.SetActive(false);
    PushButton& skinned = UiBuilder::Button(holder, "SkinnedButton", "OK", UiLook::ButtonRole::Main, {0.5f, 0.5f}, {});
    engine::Object& oldLook = UiBuilder::Stretched(skinned.object(), "OldSkin");
    engine::Object& newLook = UiBuilder::Stretched(skinned.object(), "NewSkin");
    skinned.m_oldSkinGOArray.emplace_back(oldLook);
    skinned.m_newSkinGOArray.emplace_back(newLook);
    holder.SetActive(true);  // no application: the configuration's default, the new skin (1)
    EXPECT_FALSE(oldLook.activeSelf());
    EXPECT_TRUE(newLook.activeSelf());
}

}  // namespace
}  // namespace Tarvo::Fixtures

namespace Tarvo::Fixtures {
namespace {

struct ClickFeedbackCase {
    const char* name;
    bool playSound;
    bool haptics;
};

// Adds a parameter to the existing fixture through WithParamInterface, since PushButtonTest
// already derives from the test base. The haptics switch is static, so the destructor turns it
// back on for later tests.
class ClickFeedback : public PushButtonTest, public ::testing::WithParamInterface<ClickFeedbackCase> {
protected:
    // An empty audio library: asking it for "Click" logs the miss, which is how the request shows.
    ClickFeedback() { scene.CreateObject("Sound Manager").AddComponent<SoundManager>().SetAudioLibrairy({}); }
    ~ClickFeedback() override { Vibration::SetHapticsActive(true); }
};

TEST_P(ClickFeedback, AClickPlaysTheSelectionHapticAndTheClickSoundUnlessSwitchedOff) {
    const ClickFeedbackCase& c = GetParam();
    button->m_playSoundOnClick = c.playSound;
    Vibration::SetHapticsActive(c.haptics);
    // The engine's haptics are on in every case, so an empty history can be put down to the
    // Vibration switch. The history is cleared first because it is shared beyond this test.
    engine::Haptics::SetEnabled(true);
    engine::Haptics::ClearHistory();
    engine::LogCapture log;
    Tap(button->object());
    ASSERT_EQ(clickFrames.size(), 1u);
    EXPECT_EQ(log.Contains("There is no SFX named Click"), c.playSound);
    const auto history = engine::Haptics::History();
    ASSERT_EQ(history.size(), c.haptics ? 1u : 0u);
    // Calling back() on an empty history would be undefined, hence the guard for the case that
    // expects none.
    if (c.haptics) {
        EXPECT_EQ(history.back(), engine::HapticPreset::Selection);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickFeedback,
                         ::testing::Values(ClickFeedbackCase{"SoundAndHaptic", true, true},
                                           ClickFeedbackCase{"Silent", false, true},
                                           ClickFeedbackCase{"HapticsOff", true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Tarvo::Fixtures
