// What the renderer's cameras see: a ball against the screen camera's view (its sides, clip planes and layers)
// and against a camera drawing into a target.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct BallCase {
    glm::vec3 centre;
    float radius;
    bool seen;
};

// 10 m in front of a 40° camera on a 16:9 screen the view is 3.64 m high and 6.47 m wide either side of its axis.
TEST(RendererSees, ABallIsSeenWhenAnyOfItIsInsideTheScreenCamerasView) {
    Scene scene;
    Renderer& renderer = scene.AddSystem<Renderer>(scene, RendererDef{.headless = true});
    renderer.SetViewport({1920, 1080});
    Object& eye = scene.CreateObject("Camera");
    eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
    eye.AddComponent<Camera>();
    const BallCase cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.5f, true},     {{7.0f, 0.0f, 0.0f}, 0.5f, true},
        {{7.5f, 0.0f, 0.0f}, 0.5f, false},    {{-7.5f, 0.0f, 0.0f}, 0.5f, false},
        {{-7.5f, 0.0f, 0.0f}, 3.0f, true},    {{0.0f, 4.0f, 0.0f}, 0.5f, true},
        {{0.0f, 4.5f, 0.0f}, 0.5f, false},    {{0.0f, -4.5f, 0.0f}, 0.5f, false},
        {{0.0f, 0.0f, -20.0f}, 1.0f, false},  {{0.0f, 0.0f, 600.0f}, 1.0f, false},
        {{0.0f, 0.0f, -10.5f}, 1.0f, true},   // it reaches past the near plane
    };
    for (const BallCase& c : cases) {
        EXPECT_EQ(renderer.Sees(c.centre, c.radius, 0), c.seen)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
    }
    eye.GetComponent<Camera>()->cullingMask = ~(1u << 5);
    EXPECT_FALSE(renderer.Sees({0.0f, 0.0f, 0.0f}, 0.5f, 5)) << "a layer the camera does not draw";
    EXPECT_TRUE(renderer.Sees({0.0f, 0.0f, 0.0f}, 0.5f, 4));
}

TEST(RendererSees, ACameraDrawingIntoATargetSeesWithTheTargetsShape) {
    Scene scene;
    Renderer& renderer = scene.AddSystem<Renderer>(scene, RendererDef{.headless = true});
    renderer.SetViewport({1920, 1080});
    scene.CreateObject("Screen").AddComponent<Camera>().transform().SetPosition({100.0f, 0.0f, -10.0f});
    EXPECT_FALSE(renderer.Sees({7.0f, 0.0f, 0.0f}, 0.5f, 0));
    Object& studio = scene.CreateObject("Studio");
    studio.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = studio.AddComponent<Camera>();
    // A square target: the view is as wide as it is high (3.64 m), so the same ball is out of it.
    camera.targetTexture = std::make_shared<RenderTarget>(glm::ivec2(256, 256));
    EXPECT_FALSE(renderer.Sees({7.0f, 0.0f, 0.0f}, 0.5f, 0));
    EXPECT_TRUE(renderer.Sees({3.0f, 0.0f, 0.0f}, 0.5f, 0));
}

}  // namespace
}  // namespace engine
