#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "SandboxScenes.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

/// Renders a sandbox scene offscreen at 60 frames a second up to `seconds`, and returns the picture.
ImageRgba Render(const char* sceneName, double seconds, glm::ivec2 size) {
    Window window;
    if (!window.Open({.width = size.x, .height = size.y, .resizable = false, .vsync = false, .offscreen = true})) return {};
    ImageRgba picture;
    {
        Scene scene;
        auto& renderer = scene.AddSystem<Renderer>(scene, RendererDef{.window = &window});
        sandbox::FindScene(sceneName)->build(scene);
        FrameLoop loop(scene);
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) loop.Frame(1.0 / 60.0);
        picture = renderer.ReadPixels();
    }
    return picture;
}

TEST(Screenshot, ShowcaseMatchesTheReference) {
    const ImageRgba reference = ImageRgba::LoadPng(TARVO_REFERENCE_DIR "/showcase.png");
    ASSERT_FALSE(reference.empty());
    const ImageRgba picture = Render("showcase", 1.5, {reference.width, reference.height});
    ASSERT_FALSE(picture.empty()) << "no offscreen GL context";
    picture.SavePng(TARVO_OUTPUT_DIR "/showcase.png");  // to look at when it fails
    const auto diff = ImageRgba::Compare(picture, reference);
    ASSERT_TRUE(diff.sameSize);
    EXPECT_LT(diff.meanAbsolute, 0.5);
    EXPECT_LT(diff.differingFraction, 0.002);
}

TEST(Screenshot, TheSameFrameRendersTheSameTwice) {
    const ImageRgba a = Render("ui-panel", 0.25, {320, 180});
    const ImageRgba b = Render("ui-panel", 0.25, {320, 180});
    ASSERT_FALSE(a.empty());
    // The panel's backdrop colour in the corner: a second window that drew nothing would read black.
    EXPECT_EQ(std::vector<std::uint8_t>(b.pixels.begin(), b.pixels.begin() + 3), (std::vector<std::uint8_t>{31, 36, 56}));
    EXPECT_EQ(a.pixels, b.pixels);
}

/// Resident memory of this process in MB.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// An offscreen picture runs many frames before the one it reads, and nobody presents them.
TEST(Screenshot, FramesNobodyPresentsDoNotPileUpInTheDriver) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine (256 MB), so resident memory says nothing here";
#endif
    Window window;
    ASSERT_TRUE(window.Open({.width = 640, .height = 360, .resizable = false, .vsync = false, .offscreen = true}));
    Scene scene;
    scene.AddSystem<Renderer>(scene, RendererDef{.window = &window});
    sandbox::FindScene("showcase")->build(scene);
    FrameLoop loop(scene);
    for (int i = 0; i < 60; ++i) loop.Frame(1.0 / 60.0);
    const double before = ResidentMegabytes();
    for (int i = 0; i < 600; ++i) loop.Frame(1.0 / 60.0);
    EXPECT_LT(ResidentMegabytes() - before, 64.0) << "MB gained over 600 frames";
}

}  // namespace
}  // namespace engine
