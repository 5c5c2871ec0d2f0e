/*
 * Checks that a linked shader program is kept on disk and used again only when it fits. The first
 * tests work on the file format alone: encoding and decoding with the sources and driver as key,
 * and naming the file. The others draw a square through real renderers in an offscreen GL context,
 * change the kept file between launches, and tell from the log and the pixels whether it was used,
 * ignored or refused. The cache folder is a static setting, so each test that sets it also resets
 * it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "TempDataFolder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"

namespace Tarvo::Fixtures {
namespace {

using engine::ProgramCache;

// The length is given because the bytes contain a zero; without it the string would stop after 9
// of the 15.
const ProgramCache::Binary kBinary{7, std::string("\x01\x02program\0bytes", 15)};

TEST(ProgramCacheFile, HoldsTheBinaryKeptForItsSourcesAndDriver) {
    const auto back = ProgramCache::Decode(ProgramCache::Encode("vs fs", "llvmpipe", kBinary), "vs fs", "llvmpipe");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->format, kBinary.format);
    EXPECT_EQ(back->bytes, kBinary.bytes);
}

TEST(ProgramCacheFile, AnythingElseIsIgnored) {
    const std::string kept = ProgramCache::Encode("vs fs", "llvmpipe", kBinary);
    // Each case damages its own copy of a good file or asks with another key. The altered byte
    // keeps the length, so a size check alone would miss it. "vs f" with "sllvmpipe" joins to the
    // same text as the true key, so the border between sources and driver must count.
    const struct {
        const char* what;
        std::function<std::string()> file;
        const char* sources;
        const char* driver;
    } cases[] = {
        {"empty", [] { return std::string(); }, "vs fs", "llvmpipe"},
        {"torn in the header", [&] { return kept.substr(0, 10); }, "vs fs", "llvmpipe"},
        {"torn in the binary", [&] { return kept.substr(0, kept.size() - 1); }, "vs fs", "llvmpipe"},
        {"grown", [&] { return kept + "x"; }, "vs fs", "llvmpipe"},
        {"a binary byte altered", [&] { std::string f = kept; f.back() ^= 0x20; return f; }, "vs fs", "llvmpipe"},
        {"another file's magic", [&] { std::string f = kept; f[0] = 'X'; return f; }, "vs fs", "llvmpipe"},
        {"other sources", [&] { return kept; }, "vs fs2", "llvmpipe"},
        {"another driver", [&] { return kept; }, "vs fs", "llvmpipe 2"},
        {"the sources and driver joined elsewhere", [&] { return kept; }, "vs f", "sllvmpipe"},
        {"an empty binary", [] { return ProgramCache::Encode("vs fs", "llvmpipe", {7, ""}); }, "vs fs", "llvmpipe"},
    };
    for (const auto& c : cases) EXPECT_FALSE(ProgramCache::Decode(c.file(), c.sources, c.driver)) << c.what;
}

TEST(ProgramCacheFile, IsNamedByItsKeyInTheFolderSet) {
    EXPECT_TRUE(ProgramCache::FileFor("vs fs", "llvmpipe").empty());  // no folder: nothing kept
    ProgramCache::SetFolder("/cache");
    const auto file = ProgramCache::FileFor("vs fs", "llvmpipe");
    EXPECT_EQ(file.parent_path(), "/cache");
    // The .bin ending takes 4 of the 20 characters, leaving 16 for the key.
    EXPECT_EQ(file.filename().string().size(), 20u);
    EXPECT_NE(file, ProgramCache::FileFor("vs fs", "softpipe"));
    ProgramCache::SetFolder({});
}

/// Renderers drawing a white square on black into a 32×32 frame through an offscreen window's context.
class KeptPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window_.Open({.width = 32, .height = 32, .resizable = false, .vsync = false, .offscreen = true}))
            << "no offscreen GL context";
        ProgramCache::SetFolder(data_.path() / "shaders");
    }
    void TearDown() override { ProgramCache::SetFolder({}); }

    struct Drawing {
        // Declared first and so destroyed last, after the subscription to its renderer.
        engine::Scene scene;
        engine::Renderer* renderer = nullptr;
        engine::Subscription square;
        Drawing() {
            renderer = &scene.AddSystem<engine::Renderer>(scene, engine::RendererDef{.viewport = {32, 32}});
            auto& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
            // Without the sky, the pixels outside the square are plain black.
            camera.drawSky = false;
            camera.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
            square = renderer->onOverlay.Join(
                [](engine::DrawList& list, glm::ivec2) { list.AddRect({8.0f, 8.0f}, {24.0f, 24.0f}, glm::vec4(1.0f)); });
        }
        engine::ImageRgba Frame() {
            engine::HeadlessRunner(scene).Frame();
            return renderer->ReadPixels();
        }
    };
    /// The one kept file.
    std::filesystem::path Kept() const {
        std::string error;
        const auto files = engine::Storage::FilesIn(data_.path() / "shaders", ".bin", error);
        // No file or several give an empty path, so a second kept program makes the test fail.
        return files.size() == 1 ? files.front() : std::filesystem::path{};
    }

    TempDataFolder data_;
    engine::Window window_;
};

TEST_F(KeptPrograms, ALaterRendererDrawsFromTheKeptBinaryAndABadOneIsBuiltAgain) {
    engine::ImageRgba built;
    {
        // The scope ends this renderer, and the shared program with it, so the next one has to go
        // to the disk.
        Drawing first;
        built = first.Frame();
    }
    ASSERT_FALSE(Kept().empty());
    // The red byte of pixel (16, 16), at index 2112, well inside the square from 8 to 24.
    ASSERT_EQ(built.pixels[(16 * 32 + 16) * 4], 255);  // the square
    ASSERT_EQ(built.pixels[(2 * 32 + 2) * 4], 0);     // the background
    const std::string good = *engine::Storage::ReadFile(Kept());

    // Plays one launch with the given bytes as the kept file. The picture must come out the same
    // whatever they are; the pair tells whether the file was ignored by the cache's own checks, or
    // refused by the driver.
    const auto launchWith = [&](const std::string& file) {
        EXPECT_TRUE(engine::Storage::WriteFileAtomic(Kept(), file));
        // Starts before the renderer, so messages from building its programs are caught.
        engine::LogCapture log;
        Drawing later;
        EXPECT_EQ(later.Frame().pixels, built.pixels);
        return std::make_pair(log.Contains("Program binary ignored"), log.Contains("Program binary refused"));
    };
    // Kept: read, not compiled.
    EXPECT_EQ(launchWith(good), std::make_pair(false, false));
    // Altered on disk: ignored, built from the sources and kept anew.
    std::string altered = good;
    altered[altered.size() / 2] ^= 0x5a;
    EXPECT_EQ(launchWith(altered), std::make_pair(true, false));
    // Reads the file the last launch left: no message means it was replaced by a good one.
    EXPECT_EQ(launchWith(*engine::Storage::ReadFile(Kept())), std::make_pair(false, false));
    // Whole, but in a format the driver does not know (the header's format field follows the magic, layout and key).
    std::string foreign = good;
    const std::uint32_t unknown = 0xdeadbeef;
    // The fields before the format take 16 bytes. The file still passes the cache's checks, so the
    // driver is the one to turn it down.
    std::memcpy(foreign.data() + 16, &unknown, sizeof unknown);
    EXPECT_EQ(launchWith(foreign), std::make_pair(false, true));
    EXPECT_EQ(launchWith(*engine::Storage::ReadFile(Kept())), std::make_pair(false, false));
}

TEST_F(KeptPrograms, RenderersOfOneContextShareTheProgramAndItOutlivesAllButTheLast) {
    Drawing screen;
    const engine::ImageRgba before = screen.Frame();
    {
        Drawing studio;  // an icon studio's renderer comes and goes
        EXPECT_EQ(studio.Frame().pixels, before.pixels);
    }
    // Drawn after the studio's renderer is gone: its end must not delete the program this one
    // still uses.
    EXPECT_EQ(screen.Frame().pixels, before.pixels);
}

}  // namespace
}  // namespace Tarvo::Fixtures
