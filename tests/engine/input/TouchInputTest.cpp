/*
 * Feeds pointer events into the touch input and reads back the phase reported on each following
 * frame. Events are queued between frames and show up only when a frame runs, so every expectation
 * depends on how many frames have passed since the event.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchInput.h"

using namespace engine;

namespace {

struct TouchInputTest : ::testing::Test {
    Scene scene;
    HeadlessRunner run{scene};
    TouchInput& input = TouchInput::Of(scene);

    // Runs one frame on every call, so two calls in a row read two successive frames. An empty
    // result means no touch was reported.
    std::optional<TouchPhase> Phase() {
        run.Frame();
        if (input.touchCount() == 0) return std::nullopt;
        return input.GetTouch(0).phase;
    }
};

TEST_F(TouchInputTest, PhasesOfAHoldThatMoves) {
    EXPECT_EQ(Phase(), std::nullopt);
    input.PointerDown({100, 200});
    EXPECT_EQ(Phase(), TouchPhase::Began);
    EXPECT_TRUE(input.held());
    EXPECT_EQ(Phase(), TouchPhase::Stationary);
    input.PointerMove({110, 205});
    EXPECT_EQ(Phase(), TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch().deltaPosition, glm::vec2(10, 5));
    EXPECT_EQ(input.GetTouch().position, glm::vec2(110, 205));
    input.PointerUp({110, 205});
    EXPECT_EQ(Phase(), TouchPhase::Ended);
    // The touch is still listed in the frame where it ends, but it no longer counts as held.
    EXPECT_FALSE(input.held());
    EXPECT_EQ(Phase(), std::nullopt);
}

TEST_F(TouchInputTest, ATapBetweenTwoFramesIsNotLost) {
    input.PointerDown({5, 5});
    input.PointerUp({5, 5});
    // Both events arrive before this frame, yet it reports only the press; the release waits for
    // the next one.
    EXPECT_EQ(Phase(), TouchPhase::Began);
    EXPECT_EQ(Phase(), TouchPhase::Ended);
    EXPECT_EQ(Phase(), std::nullopt);
}

TEST_F(TouchInputTest, CancelAndRedundantEvents) {
    input.PointerUp({0, 0});  // released without a press: nothing
    EXPECT_EQ(Phase(), std::nullopt);
    input.PointerDown({1, 1});
    input.PointerDown({2, 2});  // a second press while held (space bar and mouse): still one touch
    EXPECT_EQ(Phase(), TouchPhase::Began);
    input.Cancel();
    EXPECT_EQ(Phase(), TouchPhase::Canceled);
    EXPECT_EQ(Phase(), std::nullopt);
}

}  // namespace
