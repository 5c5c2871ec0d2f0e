// The headless race loop tarvo-rivals and --autoplay share: what each frame reports from the start to the end of
// a race, a timeout and a race that never starts.
#include <gtest/gtest.h>

#include "Core/AutoplaySession.h"
#include "Core/GameManager.h"
#include "engine/core/Scene.h"

namespace Tarvo {
namespace {

using Happening = AutoplaySession::Happening;

/// A session over an empty game: the test raises the level flow's notifications itself.
class AutoplaySessionTest : public ::testing::Test {
protected:
    AutoplaySession session{[](engine::Scene&) {}, 2.0};

    /// Frames until something happens, at most `limit`; the step that ended the wait.
    AutoplaySession::Step Until(int limit) {
        AutoplaySession::Step step;
        for (int i = 0; i < limit && step.happening == Happening::Nothing; ++i) step = session.Frame();
        return step;
    }
};

TEST_F(AutoplaySessionTest, ReportsTheStartThenTheEndWithTheRaceTime) {
    EXPECT_EQ(session.Frame().happening, Happening::Nothing);
    GameManager::OnLevelStart.Raise();
    EXPECT_EQ(session.Frame().happening, Happening::Started);
    EXPECT_TRUE(session.racing());
    for (int i = 0; i < 59; ++i) EXPECT_EQ(session.Frame().happening, Happening::Nothing);
    GameManager::OnLevelEnd.Raise(true);
    const AutoplaySession::Step end = session.Frame();
    EXPECT_EQ(end.happening, Happening::Won);
    EXPECT_NEAR(end.raceTime, 1.0 + 1.0 / 60.0, 1e-6) << "from the start to the frame of the end";
    EXPECT_FALSE(session.racing());
    EXPECT_EQ(session.Frame().happening, Happening::Nothing) << "waiting for the next start";
}

TEST_F(AutoplaySessionTest, ALostRaceIsReportedAsLost) {
    GameManager::OnLevelStart.Raise();
    session.Frame();
    GameManager::OnLevelEnd.Raise(false);
    EXPECT_EQ(session.Frame().happening, Happening::Lost);
}

TEST_F(AutoplaySessionTest, ARacePastItsLimitTimesOutEveryFrameUntilItEnds) {
    GameManager::OnLevelStart.Raise();
    session.Frame();
    const AutoplaySession::Step step = Until(200);
    EXPECT_EQ(step.happening, Happening::Timeout);
    EXPECT_GT(step.raceTime, 2.0);
    EXPECT_LT(step.raceTime, 2.0 + 2.0 / 60.0);
    EXPECT_EQ(session.Frame().happening, Happening::Timeout);
    GameManager::OnLevelEnd.Raise(false);
    EXPECT_EQ(session.Frame().happening, Happening::Lost);
}

TEST_F(AutoplaySessionTest, NoStartAfterThirtySecondsOfWaiting) {
    const AutoplaySession::Step step = Until(static_cast<int>(AutoplaySession::kStartLimit * 60.0) + 10);
    EXPECT_EQ(step.happening, Happening::NoStart);
}

}  // namespace
}  // namespace Tarvo
