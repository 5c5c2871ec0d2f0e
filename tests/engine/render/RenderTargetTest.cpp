/*
 * Draws flat squares into render targets and the offscreen window, then reads single pixels back
 * to check placement, layer masks, orientation and alpha. TargetScene builds the scene, renderer
 * and camera, while the RenderTargetTest fixture opens the window first, because a renderer that
 * is not headless needs its GL context. Tests either draw straight into a target with
 * RenderToTarget or run a FrameLoop frame, which serves target cameras and the screen alike. The
 * last two tests need no window: one uses the headless renderer, the other only averages an image.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

using Rgba = std::array<int, 4>;

// Pixels lie row by row with four bytes each: (20, 15) in an image 40 wide starts at byte (15 * 40
// + 20) * 4 = 2480. The coordinates must lie inside the image.
Rgba PixelAt(const ImageRgba& image, int x, int y) {
    const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

/// A flat unlit square, 2 m across, 5 m in front of a camera that draws no sky: its colour in the middle of the
/// picture, the transparent background at the corners.
struct TargetScene {
    Scene scene;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;

    explicit TargetScene(bool headless) {
        // The viewport has the same size as the fixture's window, so screen pixels can be
        // addressed in 64 by 48.
        renderer = &scene.AddSystem<Renderer>(scene, RendererDef{.viewport = {64, 48}, .headless = headless});
        Object& eye = scene.CreateObject("Icon Camera");
        eye.transform().SetPosition({0.0f, 0.0f, -5.0f});
        camera = &eye.AddComponent<Camera>();
        camera->drawSky = false;
        // Half the view at 5 m is 5 * tan 15° = 1.34 m along the axis the angle spans, so a square
        // reaching 1 m from the centre leaves the corners free.
        camera->fieldOfView = 30.0f;
    }
    Object& Square(glm::vec4 color, int layer = 0) {
        Object& o = scene.CreateObject("Square");
        o.SetLayer(layer);
        // Without lighting or fog the material's colour arrives unchanged, which lets the tests
        // compare bytes exactly.
        auto material = std::make_shared<Material>(MaterialDef{.shading = Shading::Unlit, .fog = false, .color = color});
        o.AddComponent<MeshRenderer>(MeshFactory::Quad({2.0f, 2.0f}), std::vector{material});
        return o;
    }
};

class RenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test draws without a
        // context.
        ASSERT_TRUE(window_.Open({.width = 64, .height = 48, .resizable = false, .vsync = false, .offscreen = true}))
            << "no offscreen GL context";
    }
    // A fixture member outlives the locals of the test body, so the scene and its renderer are
    // torn down while the context still exists.
    Window window_;
};

TEST_F(RenderTargetTest, AMeshDrawnIntoATargetReadsBackInItsPlace) {
    TargetScene s(false);
    s.Square({1.0f, 0.0f, 0.0f, 1.0f});
    const RenderTarget target({40, 30});
    s.renderer->RenderToTarget(*s.camera, target);
    const ImageRgba picture = s.renderer->ReadPixels(target);
    ASSERT_EQ(picture.width, 40);
    ASSERT_EQ(picture.height, 30);
    EXPECT_EQ(PixelAt(picture, 20, 15), (Rgba{255, 0, 0, 255}));
    // With no sky drawn, the corners keep the cleared background, whose alpha is 0 as well.
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(PixelAt(picture, 39, 29), (Rgba{0, 0, 0, 0}));
}

TEST_F(RenderTargetTest, ACameraWithATargetDrawsOnlyItsLayersThereAndTheScreenKeepsItsOwn) {
    TargetScene s(false);
    s.Square({0.0f, 0.0f, 1.0f, 1.0f}, 3);
    // If the masks were ignored, the nearer blue square would cover this one on the screen, so
    // reading green there proves the layers were kept apart.
    s.Square({0.0f, 1.0f, 0.0f, 1.0f}, 0).transform().SetPosition({0.0f, 0.0f, 1.0f});  // behind the blue one
    s.camera->targetTexture = std::make_shared<RenderTarget>(glm::ivec2{32, 32});
    s.camera->cullingMask = 1u << 3;
    Object& screenEye = s.scene.CreateObject("Screen Camera");
    screenEye.transform().SetPosition({0.0f, 0.0f, -5.0f});
    Camera& screen = screenEye.AddComponent<Camera>();
    screen.cullingMask = 1u << 0;
    // The camera with a target was created first but is passed over: the main camera is the one
    // that draws to the screen.
    ASSERT_EQ(Camera::Main(s.scene), &screen);
    FrameLoop loop(s.scene);
    loop.Frame(1.0 / 60.0);
    const ImageRgba preview = s.renderer->ReadPixels(*s.camera->targetTexture);
    EXPECT_EQ(PixelAt(preview, 16, 16), (Rgba{0, 0, 255, 255}));
    const ImageRgba shown = s.renderer->ReadPixels();
    ASSERT_EQ(shown.width, 64);
    EXPECT_EQ(PixelAt(shown, 32, 24), (Rgba{0, 255, 0, 255}));
}

TEST_F(RenderTargetTest, ATargetShownOnTheScreenIsUpright) {
    // The live preview: what a target camera sees, drawn into the screen overlay as a texture.
    TargetScene s(false);
    // The two squares meet at y = 0, red above and blue below, so a flipped picture would swap the
    // colours.
    s.Square({1.0f, 0.0f, 0.0f, 1.0f}, 3).transform().SetPosition({0.0f, 1.0f, 0.0f});
    s.Square({0.0f, 0.0f, 1.0f, 1.0f}, 3).transform().SetPosition({0.0f, -1.0f, 0.0f});
    s.camera->targetTexture = std::make_shared<RenderTarget>(glm::ivec2{32, 32});
    s.camera->cullingMask = 1u << 3;
    // At 45° half the view is 5 * tan 22.5° = 2.07 m, just enough for both squares, which together
    // reach 2 m up and down.
    s.camera->fieldOfView = 45.0f;
    Object& screenEye = s.scene.CreateObject("Screen Camera");
    // An empty mask keeps the scene's own squares off the screen, so whatever is read back came
    // through the overlay.
    screenEye.AddComponent<Camera>().cullingMask = 0;
    const Texture* preview = s.camera->targetTexture->texture().get();
    const Subscription overlay = s.renderer->onOverlay.Join([&](DrawList& list, glm::ivec2 size) {
        list.AddRect({0.0f, 0.0f}, glm::vec2(size), glm::vec4(1.0f), preview);
    });
    FrameLoop loop(s.scene);
    loop.Frame(1.0 / 60.0);
    const ImageRgba shown = s.renderer->ReadPixels();
    // Row 0 is the top of the picture: row 12 of 48 is the middle of the upper half, row 36 that
    // of the lower.
    EXPECT_EQ(PixelAt(shown, 32, 12), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(shown, 32, 36), (Rgba{0, 0, 255, 255}));
}

TEST(RenderTargetNullForm, DrawsNothingAndReadsBackNothing) {
    TargetScene s(true);
    s.Square({1.0f, 0.0f, 0.0f, 1.0f});
    const RenderTarget target({16, 16});
    s.renderer->RenderToTarget(*s.camera, target);
    EXPECT_TRUE(s.renderer->ReadPixels(target).empty());
    // Headless drawing still gathers its items and the target still reports its size; only the
    // pixels are absent.
    EXPECT_EQ(s.renderer->lastFrame().passes[FrameData::World].items.size(), 1u);
    EXPECT_EQ(target.texture()->width(), 16);
}

TEST(ImageHalfSize, AveragesBlocksWithoutDarkFringes) {
    // Two opaque red pixels and two clear black ones. Alpha averages to 510 / 4 = 127.5, rounded
    // to 128, while colour is weighted by alpha and stays 255; a plain average would halve the red
    // as well.
    ImageRgba image{2, 2, {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0}};
    const ImageRgba half = image.HalfSize();
    ASSERT_EQ(half.width, 1);
    EXPECT_EQ(PixelAt(half, 0, 0), (Rgba{255, 0, 0, 128}));
}

}  // namespace
}  // namespace engine
