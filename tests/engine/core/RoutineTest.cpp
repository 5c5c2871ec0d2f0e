/*
 * Starts coroutines on a component and checks when they resume and what ends them. StartRoutine
 * runs the body at once up to its first wait, and later frames resume it when that wait is over.
 * Deactivating, disabling or destroying the host ends its routines, as does StopRoutine, and the
 * coroutine's locals are destroyed with it. The fixture gives each test a fresh scene, runner and
 * active host.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Host : Component {};

struct RoutineFixture : ::testing::Test {
    // Has to stay the first member, because the initializers of the other two use it.
    Scene scene;
    HeadlessRunner run{scene};
    Host& host = scene.CreateObject("Host").AddComponent<Host>();
};

// The coroutine keeps a reference to the caller's log, so that vector must outlive the routine.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await NextFrame{};
    log.push_back("frame " + std::to_string(Time::frameCount()));
    co_await Wait{0.5f};
    log.push_back("waited at frame " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineFixture, RunsAtOnceThenResumesOnLaterFrames) {
    std::vector<std::string> log;
    run.Frame();  // frame 1
    host.StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    run.Frame();  // frame 2
    EXPECT_EQ(log.back(), "frame 2");
    // Ends on frame 31, one short of the 30 frames that 0.5 s takes from frame 2.
    run.RunFrames(29);
    EXPECT_EQ(log.size(), 2u) << "0.5 s at 60 fps from frame 2 ends on frame 32";
    run.Frame();
    EXPECT_EQ(log.back(), "waited at frame 32");
    EXPECT_EQ(scene.routines().count(), 0u);
}

TEST_F(RoutineFixture, GameTimeFreezesButRealTimeRuns) {
    int game = 0, real = 0;
    // Captures live in the lambda object and not in the coroutine frame, so the lambda is a named
    // local that outlives its waits; a temporary would leave the captures dangling.
    auto onGame = [&]() -> Routine { co_await Wait{0.1f}; ++game; };
    auto onReal = [&]() -> Routine { co_await WaitRealtime{0.1f}; ++real; };
    Time::SetTimeScale(0.0f);
    host.StartRoutine(onGame());
    host.StartRoutine(onReal());
    run.RunFrames(12);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1.0f);
    // Six frames at 60 fps make up the whole 0.1 s; the twelve frozen ones counted nothing towards
    // it.
    run.RunFrames(6);
    EXPECT_EQ(game, 1);
}

TEST_F(RoutineFixture, UntilAndNestedRoutines) {
    bool gate = false;
    std::vector<int> order;
    auto inner = [&]() -> Routine {
        order.push_back(2);
        co_await Until{[&] { return gate; }};
        order.push_back(3);
    };
    auto outer = [&]() -> Routine {
        order.push_back(1);
        co_await inner();
        order.push_back(4);
    };
    host.StartRoutine(outer());
    run.RunFrames(5);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    gate = true;
    // One frame both finishes the inner routine and carries on in the outer one, with no extra
    // frame between 3 and 4.
    run.Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineFixture, StoppedByDeactivationDestructionAndHandle) {
    struct Tracker {
        int* alive;
        // Counts the coroutine frames that exist, since a local inside one is destroyed along with
        // it.
        explicit Tracker(int* a) : alive(a) { ++*alive; }
        ~Tracker() { --*alive; }
    };
    int alive = 0, ticks = 0;
    auto forever = [&]() -> Routine {
        Tracker t(&alive);
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    };
    host.StartRoutine(forever());
    run.RunFrames(3);
    EXPECT_EQ(ticks, 3);
    host.object().SetActive(false);
    EXPECT_EQ(alive, 0) << "the frame (and its locals) are destroyed on deactivation";
    host.object().SetActive(true);
    run.RunFrames(3);
    EXPECT_EQ(ticks, 3) << "reactivation does not bring it back";

    const RoutineHandle h = host.StartRoutine(forever());
    EXPECT_TRUE(scene.routines().IsRunning(h));
    host.StopRoutine(h);
    EXPECT_FALSE(scene.routines().IsRunning(h));
    EXPECT_EQ(alive, 0);

    host.StartRoutine(forever());
    host.SetEnabled(false);
    EXPECT_EQ(alive, 0) << "disabling the component stops it too";
    host.SetEnabled(true);
    host.StartRoutine(forever());
    host.object().Destroy();
    run.Frame();
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineFixture, ARoutineThatStopsItsOwnComponentEndsCleanly) {
    int after = 0;
    auto selfStop = [&]() -> Routine {
        co_await NextFrame{};
        // A coroutine may not be destroyed while it is executing, so its destruction has to wait
        // until it suspends at the next co_await.
        host.SetEnabled(false);  // stops this very routine while it runs
        co_await NextFrame{};
        ++after;
    };
    host.StartRoutine(selfStop());
    run.RunFrames(4);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene.routines().count(), 0u);
}

TEST_F(RoutineFixture, InactiveComponentCannotStartRoutines) {
    LogCapture log;
    host.object().SetActive(false);
    auto r = []() -> Routine { co_return; };
    EXPECT_FALSE(host.StartRoutine(r()));
    EXPECT_TRUE(log.Contains("Routine not started"));
}

}  // namespace
