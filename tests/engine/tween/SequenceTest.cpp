/*
 * Checks how sequences place nested tweens, intervals and callbacks on one timeline, and how
 * loops, delays, eases and kills act on the whole. SequenceFixture records when each named step
 * started, and the tests on TweenFixture mostly follow a single value. A sequence is built first
 * and then stepped with Animate; from its first step on it accepts nothing more. Many expectations
 * sit on exact step ends, where lost or doubled frame time would show.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using tween_test::TweenFixture;

namespace {

class SequenceFixture : public TweenFixture {
protected:
    std::map<std::string, float> starts;  // s of sequence time at which each nested tween started
    std::map<std::string, float> values;
    // The steps' callbacks read this member through the fixture, so a test using Step has to keep
    // its sequence here before time runs.
    Sequence sequence;

    /// A linear 0 → 1 tween of its own value that records the sequence time of its start.
    Tween Step(const std::string& name, float duration) {
        values[name] = 0.0f;
        // The callbacks run long after this call returns, so they hold their own copy of the name.
        // Only the first update records a start: if c is first updated at 1.65 s with 0.05 s of
        // its own behind it, 1.6 is kept.
        Tween t = Tweens::To(
                      target, [this, name] { return values[name]; }, [this, name](float v) { values[name] = v; },
                      1.0f, duration)
                      .SetEase(Ease::Linear);
        // The first update may come a little after the start inside a frame: subtract the tween's own time.
        return t.OnUpdate([this, name, t] { starts.try_emplace(name, sequence.Elapsed() - t.Elapsed()); });
    }
    void RunThrough(float seconds, float frame = 0.05f) {
        // The small margin keeps rounding in t from adding a frame beyond the wanted time.
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) Animate(frame);
    }
};

TEST_F(SequenceFixture, PlacesAppendJoinInsertIntervalAndPrepend) {
    sequence = Tweens::NewSequence(target);
    // Before the Prepend, a starts at 0, b at 1, c and d at 1.1 and e at 2, ending at 2.5. The
    // interval runs from there to 3, and f joins it at 2.5. Prepending g moves all of these by 0.5
    // and puts g at 0, which makes the length 3.5.
    sequence.Append(Step("a", 1.0f))
        .Append(Step("b", 0.5f))
        .Join(Step("c", 0.25f).SetDelay(0.1f))  // a nested delay is a gap: at b's start + 0.1
        .Join(Step("d", 0.1f))                  // joins c, whose start includes its delay
        .Insert(2.0f, Step("e", 0.5f))
        .AppendInterval(0.5f)
        .Join(Step("f", 0.2f))  // the join point after an interval is the interval's start
        .Prepend(Step("g", 0.5f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.5f);
    RunThrough(3.5f);
    const std::map<std::string, float> expected{{"g", 0.0f},  {"a", 0.5f}, {"b", 1.5f}, {"c", 1.6f},
                                                {"d", 1.6f},  {"e", 2.5f}, {"f", 3.0f}};
    ASSERT_EQ(starts.size(), expected.size());
    for (const auto& [name, at] : expected) EXPECT_NEAR(starts[name], at, 1e-5f) << name;
    for (const auto& [name, v] : values) EXPECT_EQ(v, 1.0f) << name << " finished";
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceFixture, PrependIntervalShiftsEverythingLater) {
    sequence = Tweens::NewSequence(target);
    // The prepended interval becomes the join point, so b starts at 0 while a moves to 0.25.
    sequence.Append(Step("a", 0.5f)).PrependInterval(0.25f).Join(Step("b", 0.1f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.75f);
    RunThrough(0.75f);
    EXPECT_NEAR(starts["a"], 0.25f, 1e-5f);
    EXPECT_NEAR(starts["b"], 0.0f, 1e-5f);
}

TEST_F(SequenceFixture, NestedLoopsMultiplyTheLengthAndNestedSequencesNest) {
    Sequence inner = Tweens::NewSequence(target).Append(Step("a", 0.1f)).Append(Step("b", 0.2f));
    sequence = Tweens::NewSequence(target);
    // Two loops of 0.25 s fill the first 0.5 s. The inner sequence follows, so its b starts at 0.5
    // + 0.1 = 0.6, and c at 0.5 + 0.3 = 0.8.
    sequence.Append(Step("looped", 0.25f).SetLoops(2, LoopType::Yoyo)).Append(inner).Append(Step("c", 0.1f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f + 0.3f + 0.1f);
    RunThrough(0.9f);
    EXPECT_NEAR(starts["b"], 0.6f, 1e-5f);
    EXPECT_NEAR(starts["c"], 0.8f, 1e-5f);
    EXPECT_EQ(values["looped"], 0.0f) << "two yoyo loops end at the start";
    EXPECT_EQ(values["c"], 1.0f);
}

TEST_F(TweenFixture, ChainedStepsLoseNoTime) {
    int frames = 0;
    bool done = false;
    Sequence s = Tweens::NewSequence(target);
    s.Append(ValueTo(1.0f, 0.1f)).Append(ValueTo(2.0f, 0.1f)).Append(ValueTo(3.0f, 0.1f)).OnComplete([&] {
        done = true;
    });
    std::vector<float> atStepEnds;
    // The limit of 100 frames ends the test if completion never comes.
    while (!done && frames < 100) {
        Animate(1.0f / 60.0f);
        ++frames;
        // Six frames of 1/60 s make one step of 0.1 s, so every sixth frame should land exactly on
        // a step's end value.
        if (frames % 6 == 0) atStepEnds.push_back(value);
    }
    EXPECT_EQ(frames, 18) << "0.3 s of 1/60 s frames, not one more";
    EXPECT_EQ(atStepEnds, (std::vector<float>{1.0f, 2.0f, 3.0f})) << "each step starts where the last ended";
}

struct CallbackCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<int> expected;  // calls of the callbacks at 0, 0.5 and the end (1 s)
};

// TweenFixture already is a test class, so the parameter comes in through the interface alone.
class SequenceCallbacks : public TweenFixture, public ::testing::WithParamInterface<CallbackCase> {};

// YoyoThree runs forward, back and forward. The callback at 0 fires at the start and at the second
// turn, the one at 0.5 on every pass, and the one at the end at the first turn and the finish: 2,
// 3, 2.
TEST_P(SequenceCallbacks, FireOnceEachTimeThePlayheadPassesThem) {
    std::vector<int> calls(3, 0);
    Sequence s = Tweens::NewSequence(target);
    s.Append(ValueTo(1.0f, 1.0f))
        .InsertCallback(0.0f, [&] { ++calls[0]; })
        .InsertCallback(0.5f, [&] { ++calls[1]; })
        .AppendCallback([&] { ++calls[2]; })
        .SetLoops(GetParam().loops, GetParam().type);
    // Five seconds outlast the longest case of three, so a callback firing after the end would be
    // counted too.
    for (int i = 0; i < 60 * 5; ++i) Animate(1.0f / 60.0f);
    EXPECT_EQ(calls, GetParam().expected);
}

// A yoyo's turning point at the end is passed once, not once per direction; the way back passes 0 again.
INSTANTIATE_TEST_SUITE_P(Loops, SequenceCallbacks,
                         ::testing::Values(CallbackCase{"Once", 1, LoopType::Restart, {1, 1, 1}},
                                           CallbackCase{"Restart", 2, LoopType::Restart, {2, 2, 2}},
                                           CallbackCase{"Yoyo", 2, LoopType::Yoyo, {2, 2, 1}},
                                           CallbackCase{"YoyoThree", 3, LoopType::Yoyo, {2, 3, 2}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenFixture, CallbacksInOneLongFrameAllFire) {
    std::vector<int> order;
    Sequence s = Tweens::NewSequence(target);
    s.AppendCallback([&] { order.push_back(0); })
        .AppendInterval(0.2f)
        .AppendCallback([&] { order.push_back(1); })
        .AppendInterval(0.2f)
        .AppendCallback([&] { order.push_back(2); });
    // A single step longer than the whole 0.4 s must still visit each callback, in timeline order.
    Animate(1.0f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(TweenFixture, RestartLoopRewindsToCapturedStartsWithoutRereading) {
    Sequence s = Tweens::NewSequence(target);
    s.Append(ValueTo(10.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(2);
    Animate(1.0f);
    // Landing exactly on the loop's end already rewinds the value to the start of the next loop.
    EXPECT_EQ(value, 0.0f);
    // An outside change the second loop must ignore: from the captured 0 the halfway value is 5,
    // while rereading would give 55.
    value = 100.0f;
    Animate(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenFixture, SequenceDelayAndYoyoApplyToTheWhole) {
    Sequence s = Tweens::NewSequence(target);
    s.Append(ValueTo(10.0f, 0.5f).SetEase(Ease::Linear))
        .Append(ValueTo(20.0f, 0.5f).SetEase(Ease::Linear))
        .SetDelay(0.5f)
        .SetLoops(2, LoopType::Yoyo);
    Animate(0.5f);
    EXPECT_EQ(value, 0.0f);
    // The delay is over, so this is 0.75 s into the timeline, halfway from 10 to 20. The next 0.5
    // s passes the turn at 1 s and comes back to the same point.
    Animate(0.75f);
    EXPECT_FLOAT_EQ(value, 15.0f);
    Animate(0.5f);
    EXPECT_FLOAT_EQ(value, 15.0f) << "on the way back";
    Animate(0.5f);
    // 1.75 s of play is 0.25 s from the start on the way back, halfway through the first step.
    EXPECT_FLOAT_EQ(value, 5.0f);
    Animate(0.25f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, KillCompleteRunsTheRestOfTheSequence) {
    int calls = 0;
    Sequence s = Tweens::NewSequence(target);
    s.Append(ValueTo(5.0f, 1.0f)).AppendCallback([&] { ++calls; }).Append(ValueTo(7.0f, 1.0f));
    Animate(0.1f);
    // Completing has to run what lies ahead in order, including the callback and a second tween
    // that has not started yet.
    s.Kill(true);
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenFixture, SequenceTargetDestroyedStopsItSilently) {
    int calls = 0;
    Sequence s = Tweens::NewSequence(target);
    s.Append(ValueTo(5.0f, 1.0f)).AppendCallback([&] { ++calls; }).OnComplete([&] { ++calls; });
    Animate(0.5f);
    const float before = value;
    scene.Destroy(target);
    // The removal is carried out here, so the next Animate finds the target gone.
    scene.FlushDestroyed();
    Animate(2.0f);
    // Neither the nested callback nor OnComplete may run, and the value stays where the last step
    // left it.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(value, before);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, SequenceEaseBendsTheWholeTimeline) {
    Sequence s = Tweens::NewSequence(target);
    s.Append(ValueTo(1.0f, 1.0f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    Animate(0.5f);
    // Half of the time becomes 0.5² = 0.25 of the timeline, and the linear tween inside passes
    // that on unchanged.
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenFixture, NestedTweenCompletesOnceWhileTheSequenceRunsOn) {
    int completions = 0;
    Sequence s = Tweens::NewSequence(target);
    s.Append(ValueTo(1.0f, 0.1f).OnComplete([&] { ++completions; })).AppendInterval(0.5f);
    // The nested tween ends after 0.1 s of the 0.6 s; the remaining steps must not complete it
    // again.
    AnimateFrames(36);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenFixture, StartedSequenceTakesNothingMore) {
    LogCapture log;
    Sequence s = Tweens::NewSequence(target);
    s.Append(ValueTo(1.0f, 1.0f));
    Animate(0.1f);
    Tween late = ValueTo(2.0f, 1.0f);
    // The refused tween is not lost or killed: the sequence keeps its length of 1 s, and the tween
    // advances by itself with the next Animate.
    s.Append(late);
    EXPECT_EQ(log.Count("Sequence: cannot add to a sequence that has started"), 1);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Animate(0.1f);
    EXPECT_FLOAT_EQ(late.Elapsed(), 0.1f) << "it plays on its own instead";
}

}  // namespace
