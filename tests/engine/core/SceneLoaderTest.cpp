/*
 * Drives the scene loader through a headless runner and checks which objects survive a load, in
 * what order their callbacks fire and how an asynchronous load spreads over frames. Two scenes are
 * registered for the tests, and their build steps attach recorders that all write to one shared
 * journal. A test loads TestBoot first, so that there is something to replace, then loads TestMain
 * and compares the journal or the reported progress.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/ZTSingleton.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class App : public ZTSingleton<App> {};

struct SceneLoaderTest : ::testing::Test {
    Journal j;
    Scene scene;
    HeadlessRunner run{scene};
    SceneLoader& loader = SceneLoader::Of(scene);

    // The build steps capture this fixture and can run only while it lives, so registration is
    // repeated for each test.
    void SetUp() override {
        SceneLoader::Register({"TestBoot", {[this](Object& root) {
                                   scene.CreateObject("Logo", &root).AddComponent<Recorder>(j, "logo");
                                   // App has no parent and is marked persistent, unlike Logo,
                                   // which hangs under the scene root and goes when the next scene
                                   // replaces it.
                                   Object& app = scene.CreateObject("App");
                                   app.SetPersistent();
                                   app.AddComponent<App>();
                               }}});
        SceneLoader::Register(
            {"TestMain",
             {[this](Object& root) { scene.CreateObject("Menu", &root).AddComponent<Recorder>(j, "menu"); },
              [this](Object& root) { scene.CreateObject("Level", &root).AddComponent<Recorder>(j, "level"); },
              [this](Object& root) {
                  // A second application object in a later scene removes itself.
                  scene.CreateObject("App", &root).AddComponent<App>();
              }}});
    }
};

TEST_F(SceneLoaderTest, LoadingReplacesTheSceneButKeepsPersistentObjects) {
    ASSERT_TRUE(loader.Load("TestBoot"));
    App* app = App::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(j, (Journal{"logo.Awake", "logo.OnEnable"}));
    j.clear();
    ASSERT_TRUE(loader.Load("TestMain"));
    // The old scene must be disabled and destroyed before anything in the new one wakes; the new
    // objects then wake in the order of the build steps.
    EXPECT_EQ(j, (Journal{"logo.OnDisable", "logo.OnDestroy", "menu.Awake", "menu.OnEnable", "level.Awake",
                          "level.OnEnable"}));
    EXPECT_EQ(App::Instance(), app);
    EXPECT_EQ(loader.activeSceneName(), "TestMain");
    LogCapture log;
    EXPECT_FALSE(loader.Load("Nowhere"));
    EXPECT_EQ(log.Count("Unknown scene: Nowhere"), 1);
}

TEST_F(SceneLoaderTest, AsyncLoadBuildsOneStepAFrameAndWaitsForActivation) {
    loader.Load("TestBoot");
    j.clear();
    auto op = loader.LoadAsync("TestMain");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        run.Frame();
        progress.push_back(op->progress());
    }
    // The three build steps share the first 0.9 of the progress, 0.3 each. The remaining 0.1 is
    // given on activation, so frames four and five stay at 0.9 while activation is held back.
    EXPECT_NEAR(progress[0], 0.3f, 1e-6f);
    EXPECT_NEAR(progress[2], 0.9f, 1e-6f);
    EXPECT_FLOAT_EQ(progress[4], 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(std::count(j.begin(), j.end(), "menu.Awake"), 0) << "nothing wakes before activation";
    EXPECT_GT(std::count(j.begin(), j.end(), "logo.Update"), 0) << "the old scene runs on meanwhile";
    op->allowSceneActivation = true;
    run.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(std::count(j.begin(), j.end(), "menu.Awake"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "logo.OnDestroy"), 1);
}

TEST_F(SceneLoaderTest, AnAsyncLoadWithABudgetBuildsEveryStepThatFitsInOneFrame) {
    loader.Load("TestBoot");
    auto fixed = loader.LoadAsync("TestMain", 10.0);
    run.Frame();
    EXPECT_NEAR(fixed->progress(), 0.3f, 1e-6f) << "without real-time budgets a load takes the same frames anywhere";
    // Two build steps and the activation remain, one frame each.
    run.RunFrames(3);
    ASSERT_TRUE(fixed->isDone());

    // This switch is static rather than part of the fixture, so it is turned off again as soon as
    // the frames that need it have run.
    SceneLoader::UseRealTimeBudgets(true);
    auto op = loader.LoadAsync("TestMain", 10.0);
    ASSERT_TRUE(op);
    run.Frame();
    EXPECT_NEAR(op->progress(), 0.9f, 1e-6f) << "three cheap steps fit in a generous budget";
    run.Frame();
    SceneLoader::UseRealTimeBudgets(false);
    EXPECT_TRUE(op->isDone());
}

}  // namespace
