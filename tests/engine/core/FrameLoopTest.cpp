/*
 * Drives a Scene frame by frame and checks how frame time turns into fixed steps. A runner frame
 * adds 1/60 s while a step takes 1/90 s, so 1.5 steps fall due per frame and the leftover half is
 * carried over in the scene clock. StepCounter counts the steps; PhaseSystem and Recorder write
 * into one Journal, which shows the order of system and component calls.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;
using testing_support::Journal;

namespace {

struct StepCounter : Component {
    int fixed = 0;
    float fixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        // Read inside the step, where deltaTime gives the step length of 1/90 s and not the
        // frame's 1/60 s.
        fixedDelta = Time::deltaTime();
    }
};

struct PhaseSystem : EngineSystem {
    Journal* j;
    explicit PhaseSystem(Journal& journal) : j(&journal) {}
    void BeginFrame() override { j->push_back("system.BeginFrame"); }
    void FixedStep(float) override { j->push_back("system.FixedStep"); }
    void Animate(float, float) override { j->push_back("system.Animate"); }
    void AfterLateUpdate() override { j->push_back("system.AfterLateUpdate"); }
    void Render(float) override { j->push_back("system.Render"); }
    void EndFrame() override { j->push_back("system.EndFrame"); }
};

TEST(FrameLoop, SixtyFramesANinetyHertzStepAlternateOneAndTwoSteps) {
    Scene scene;
    HeadlessRunner run(scene);
    auto& counter = scene.CreateObject("C").AddComponent<StepCounter>();
    std::vector<int> perFrame;
    for (int i = 0; i < 6; ++i) {
        const int before = counter.fixed;
        run.Frame();
        perFrame.push_back(counter.fixed - before);
    }
    EXPECT_EQ(perFrame, (std::vector<int>{1, 2, 1, 2, 1, 2}));
    // Six frames have already run, so this makes 3600 in all, and 3600 * 1.5 = 5400 steps.
    run.RunFrames(60 * 60 - 6);
    EXPECT_EQ(counter.fixed, 90 * 60) << "an hour-long minute of frames loses no step";
    EXPECT_FLOAT_EQ(counter.fixedDelta, 1.0f / 90.0f);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 60.0);
}

TEST(FrameLoop, TimeScaleZeroFreezesGameTimeAndPhysics) {
    Scene scene;
    HeadlessRunner run(scene);
    auto& counter = scene.CreateObject("C").AddComponent<StepCounter>();
    Time::SetTimeScale(0.0f);
    run.RunFrames(30);
    EXPECT_EQ(counter.fixed, 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    Time::SetTimeScale(0.5f);
    run.RunFrames(60);
    // Sixty frames at half speed are 0.5 s of game time, and 0.5 * 90 = 45. The 30 frozen frames
    // left no backlog to add to that.
    EXPECT_EQ(counter.fixed, 45);
}

TEST(FrameLoop, ASlowFrameIsClampedAndItsStepsCapped) {
    Scene scene;
    HeadlessRunner run(scene);
    auto& counter = scene.CreateObject("C").AddComponent<StepCounter>();
    // Calls the loop directly to choose the frame length. Clamped to 1/3 s, the hitch is still
    // worth 30 steps, so maxStepsPerFrame bounds the work as well.
    run.loop().Frame(5.0);  // a five-second hitch
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(counter.fixed, scene.clock().maxStepsPerFrame);
    EXPECT_LT(scene.clock().accumulator, scene.clock().fixedStepTicks) << "no backlog is carried over";
    const int before = counter.fixed;
    run.Frame();
    // Less than one step left over plus 1.5 new ones stays under 2.5, so no more than 2 can run.
    EXPECT_LE(counter.fixed - before, 2);
}

TEST(FrameLoop, PhasesRunInOrder) {
    Journal j;
    Scene scene;
    scene.AddSystem<PhaseSystem>(j);
    HeadlessRunner run(scene);
    Object& o = scene.CreateObject("O");
    o.AddComponent<testing_support::Recorder>(j, "c");
    j.clear();
    run.Frame();
    EXPECT_EQ(j, (Journal{"system.BeginFrame", "c.Start", "c.FixedUpdate", "system.FixedStep", "c.Update",
                          "system.Animate", "c.LateUpdate", "system.AfterLateUpdate", "system.Render",
                          "system.EndFrame"}));
    j.clear();
    o.Destroy();
    run.Frame();
    // Two steps are due in this second frame. The destroyed component gets neither, and its
    // teardown falls between Render and EndFrame.
    EXPECT_EQ(j, (Journal{"system.BeginFrame", "system.FixedStep", "system.FixedStep", "system.Animate",
                          "system.AfterLateUpdate", "system.Render", "c.OnDisable", "c.OnDestroy",
                          "system.EndFrame"}));
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST(FrameLoop, InterpolationPlacesTheFrameBetweenSteps) {
    Scene scene;
    HeadlessRunner run(scene);
    run.Frame();  // 1.5 steps of time, 1 stepped
    EXPECT_NEAR(scene.clock().interpolation, 0.5f, 1e-6f);
    run.Frame();  // 3 steps of time, all stepped
    EXPECT_NEAR(scene.clock().interpolation, 0.0f, 1e-6f);
}

}  // namespace
