/*
 * Changes an Event's callbacks while it is being raised and checks who still gets called. Join
 * returns a Subscription that ends the membership on Reset. The tests also cover an event that
 * dies before its Subscription, a Clear from inside a callback, and a component whose Listen
 * membership must end with its destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

TEST(Event, RaisingAnEmptyListDoesNothing) {
    Event<int> e;
    e.Raise(3);
    EXPECT_TRUE(e.empty());
}

TEST(Event, JoinAndLeaveDuringARaise) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared ahead of the first callback, which captures both by reference and changes them in
    // the middle of a raise.
    Subscription second, late;
    Subscription first = e.Join([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.Reset();  // leaves before it is reached: not called
        late = e.Join([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = e.Join([&](int) { calls.push_back("second"); });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"})) << "a callback joined during a raise waits for the next";
    calls.clear();
    first.Reset();
    e.Raise(2);
    // The first two callbacks have left by now, so just the one joined during the previous raise
    // answers.
    EXPECT_EQ(calls, (std::vector<std::string>{"late 2"}));
}

TEST(Event, ASubscriberLeavingItselfAndSubscriptionsOutlivingTheEvent) {
    Subscription kept;
    {
        Event<> e;
        int n = 0;
        Subscription self;
        self = e.Join([&] {
            ++n;
            self.Reset();
        });
        e.Raise();
        e.Raise();
        EXPECT_EQ(n, 1);
        kept = e.Join([] {});
    }
    EXPECT_FALSE(kept.joined());
    kept.Reset();  // the event is gone: harmless
}

TEST(Event, ClearingLetsEveryCallbackGoEvenDuringARaise) {
    Event<> e;
    int first = 0, second = 0;
    Subscription a = e.Join([&] {
        ++first;
        e.Clear();
    });
    Subscription b = e.Join([&] { ++second; });
    e.Raise();
    e.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(e.empty());
    a.Reset();  // leaving after a clear is harmless
}

TEST(Event, ADestroyedComponentIsNeverCalled) {
    // Static because a member function of a local class cannot use the automatic variables of the
    // enclosing function.
    static Event<int> scoreChanged;
    struct Listener : Component {
        int* hits = nullptr;
        void Awake() override {
            Listen(scoreChanged, [this](int) { ++*hits; });
        }
    };
    int hits = 0;
    Scene scene;
    HeadlessRunner run(scene);
    auto& l = scene.CreateObject("L").AddComponent<Listener>();
    l.hits = &hits;
    scoreChanged.Raise(1);
    EXPECT_EQ(hits, 1);
    l.object().Destroy();
    // Destruction completes at the end of a frame, so one has to run before the second raise.
    run.Frame();
    scoreChanged.Raise(2);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(scoreChanged.empty());
}

}  // namespace
