/*
 * Checks how a CameraBrain picks the live virtual camera and moves its own object there, by a cut
 * or an eased blend. The fixture puts Camera and brain on one object, and tests add virtual
 * cameras at different x, so the brain's x shows how far a blend has come. Choosing and blending
 * weights are static functions that can be asked directly; everything else advances only when the
 * runner steps a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

class VirtualCameras : public ::testing::Test {
protected:
    VirtualCameras() {
        scene.AddSystem<Renderer>(scene, RendererDef{.headless = true});
        Object& cam = scene.CreateObject("Main Camera");
        cam.AddComponent<Camera>();
        brain = &cam.AddComponent<CameraBrain>();
    }
    VirtualCamera& Add(const char* name, int priority, float x) {
        Object& o = scene.CreateObject(name);
        o.transform().SetPosition({x, 0, 0});
        auto& v = o.AddComponent<VirtualCamera>();
        v.priority = priority;
        return v;
    }
    // The brain drives the transform of the object it sits on, so this is where the picture is
    // taken from.
    float CameraX() const { return brain->transform().position().x; }

    Scene scene;
    CameraBrain* brain;
};

TEST_F(VirtualCameras, HighestPriorityWinsAndTiesGoToTheMostRecentlyEnabled) {
    VirtualCamera& a = Add("A", 10, 0);
    VirtualCamera& b = Add("B", 20, 0);
    VirtualCamera& c = Add("C", 20, 0);
    EXPECT_EQ(CameraBrain::ChooseLive(scene), &c);
    // Switching off and on leaves the priority alone and only renews B's place among equals.
    b.SetEnabled(false);
    b.SetEnabled(true);
    EXPECT_EQ(CameraBrain::ChooseLive(scene), &b) << "re-enabling makes B the newest of its priority";
    // Prioritize has the same effect on ties without a switch off and on.
    c.Prioritize();
    EXPECT_EQ(CameraBrain::ChooseLive(scene), &c);
    c.object().SetActive(false);
    b.object().SetActive(false);
    EXPECT_EQ(CameraBrain::ChooseLive(scene), &a);
    a.priority = 0;
    EXPECT_EQ(CameraBrain::ChooseLive(scene), &a) << "priority 0 does not disable a camera";
}

TEST_F(VirtualCameras, FirstLiveCameraIsCutToThenChangesBlendEaseInOutOverTwoSeconds) {
    HeadlessRunner runner(scene, 0.1);
    Add("Start", 10, 0);
    runner.Frame();
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
    Add("Finish", 20, 10);
    runner.Frame();  // the change is seen: the blend starts here
    EXPECT_TRUE(brain->blending());
    for (int frame = 1; frame <= 20; ++frame) {
        runner.Frame();
        // The frame that notices the change counts as time zero, so frame n is n * 0.1 s into the
        // 2 s blend. Frame 5 gives u = 0.25 and x = 10 * (0.1875 - 0.03125) = 1.5625; frame 20
        // gives u = 1 and ends the blend.
        const float u = std::min(1.0f, 0.1f * static_cast<float>(frame) / 2.0f);
        EXPECT_NEAR(CameraX(), 10.0f * (3 * u * u - 2 * u * u * u), 1e-3f) << "frame " << frame;
    }
    EXPECT_FALSE(brain->blending());
}

TEST(CameraBlendWeight, FollowsTheFlatTangentCurveAndCutsAtOnce) {
    const CameraBlend ease{};
    struct Row {
        float elapsed, weight;
    };
    // The weight is 3u² - 2u³ with u = elapsed / 2 s, so 1.5 s gives 1.6875 - 0.84375 = 0.84375.
    // Past the end it holds at 1.
    for (const Row& r : {Row{0.0f, 0.0f}, Row{0.5f, 0.15625f}, Row{1.0f, 0.5f}, Row{1.5f, 0.84375f}, Row{2.0f, 1.0f},
                         Row{3.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(CameraBrain::Weight(ease, r.elapsed), r.weight) << r.elapsed;
    }
    // A cut has full weight at time zero, even with a duration set.
    EXPECT_FLOAT_EQ(CameraBrain::Weight({BlendStyle::Cut, 2.0f}, 0.0f), 1.0f);
}

TEST_F(VirtualCameras, CutBlendMovesAtOnceAndAGoneLiveCameraHandsOver) {
    HeadlessRunner runner(scene, 0.1);
    VirtualCamera& a = Add("A", 10, 0);
    runner.Frame();
    VirtualCamera& b = Add("B", 20, 5);
    // The blend belongs to the camera being entered, so this cut applies on the way to B and not
    // on the way back to A.
    b.blendIn = CameraBlend{BlendStyle::Cut, 0.0f};
    runner.Frame();
    EXPECT_FLOAT_EQ(CameraX(), 5.0f);
    EXPECT_EQ(brain->liveCamera(), &b);
    b.object().Destroy();
    // Two frames run before the check, which leaves room for the handover to come a frame after
    // the removal.
    runner.Frame();
    runner.Frame();
    EXPECT_EQ(brain->liveCamera(), &a);
    EXPECT_TRUE(brain->blending()) << "losing the live camera blends back rather than jumping";
}

TEST_F(VirtualCameras, ACutTakesTheNextLiveCameraAtOnceAndEndsARunningBlend) {
    HeadlessRunner runner(scene, 0.1);
    VirtualCamera& old = Add("OldCourse", 10, 0);
    runner.Frame();
    VirtualCamera& podium = Add("Podium", 20, 40);
    runner.Frame();
    ASSERT_TRUE(brain->blending());
    // The course is swapped behind the screen: its cameras go, the next course's appears a frame later.
    brain->Cut();
    old.object().Destroy();
    podium.object().Destroy();
    // The cut was asked for before its destination exists, so the request has to stay pending
    // through this frame until NewCourse appears.
    runner.Frame();
    Add("NewCourse", 10, -300);
    runner.Frame();
    EXPECT_FALSE(brain->blending());
    // Landing exactly on -300 shows that neither the old blend towards 40 nor a new one had any
    // part in the position.
    EXPECT_FLOAT_EQ(CameraX(), -300.0f);
}

}  // namespace
}  // namespace engine
