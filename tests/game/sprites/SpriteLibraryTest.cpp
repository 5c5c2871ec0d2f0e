/*
 * Checks the library that turns sprite names in the game's content into pictures. Filling it
 * validates the names and registers them without making a picture; each picture is made later,
 * when it is drawn, when its pixels are read, or when the pending ones are worked off. The first
 * tests need no GL context and cover names and faults, while the later ones open an offscreen
 * window and look at the pixels. The library is static state, so the fixture clears it after each
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ContentFixture.h"
#include "TempDataFolder.h"
#include "UI/IconPainter.h"
#include "UI/IconStudio.h"
#include "UI/SpriteLibrary.h"
#include "Vehicle/Models/VehicleContent.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace Tarvo::Fixtures {
namespace {

class SpriteLibraryTest : public ContentFixture {
protected:
    // EXPECT is used because ASSERT returns from the function, which a constructor does not allow.
    // Each test loads its own copy of the content and may change it freely.
    SpriteLibraryTest() {
        EXPECT_TRUE(ContentLoader::LoadConfig(ContentLoader::kConfigName, c.config, c.services).ok());
        EXPECT_TRUE(ContentLoader::LoadCatalogue(ContentLoader::kCatalogueName, c.assets).ok());
        SpriteLibrary::SetCacheFolder({});
    }
    ~SpriteLibraryTest() override { SpriteLibrary::Clear(); }
    LoadedContent c;
};

/// The shipped content with one fault put in, and the message that stops start-up.
struct Fault {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    // Edits the loaded content in memory; the files on disk stay as they are.
    std::function<void(LoadedContent&)> introduce;
    std::string message;
};

class SpriteFaults : public SpriteLibraryTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(SpriteFaults, StopStartUpNamingFileEntryAndSprite) {
    // The fault has to go in before Fill, which does the checking. The whole message is compared,
    // so a change of wording there must be repeated in the table below.
    GetParam().introduce(c);
    EXPECT_EQ(SpriteLibrary::Fill(c.config, c.assets).error, GetParam().message);
}

const std::string kCatalogue = "content/catalogue.json: ";
const std::string kConfig = "content/config.json: ";

// Entries are named by list, index and item name, as in wheels[2] (Spiked). For a picture used
// twice, the message blames the entry checked later and names the one that already holds it:
// cars[1] against cars[0], and a nation against flags[0].
INSTANTIATE_TEST_SUITE_P(
    Names, SpriteFaults,
    ::testing::Values(
        Fault{"misspelt_video_icon", [](LoadedContent& c) { c.config.game.rvIcon = "Icon_RewardedVidoe"; },
              kConfig + "game.rvIcon: no sprite named \"Icon_RewardedVidoe\""},
        Fault{"no_ticket_icon", [](LoadedContent& c) { c.config.game.ticketIcon.clear(); },
              kConfig + "game.ticketIcon: names no sprite"},
        Fault{"item_without_icon", [](LoadedContent& c) { c.assets.unlockableWheelScriptableArray[2].icon.clear(); },
              kCatalogue + "wheels[2] (Spiked): icon names no sprite"},
        Fault{"two_items_one_icon",
              [](LoadedContent& c) { c.assets.unlockableCarScriptableArray[1].icon = "Icon_Car_Jeep"; },
              kCatalogue + "cars[1] (Buggy): icon \"Icon_Car_Jeep\" is already the picture of cars[0] (Jeep)"},
        Fault{"item_icon_named_as_a_generic_icon",
              [](LoadedContent& c) { c.assets.unlockableFxScriptableArray[0].icon = "Icon_Coin"; },
              kCatalogue + "effects[0] (Dust): icon \"Icon_Coin\" is already the picture of a generic icon"},
        Fault{"nation_flag_named_as_an_item_icon",
              [](LoadedContent& c) { c.assets.listNationInfos[0].flagSprite = "Icon_Flag_Checkered"; },
              kCatalogue + "listNationInfos[0] (Brazil): flagSprite \"Icon_Flag_Checkered\" is already the picture "
                           "of flags[0] (Checkered)"}),
    [](const ::testing::TestParamInfo<Fault>& fault) { return std::string(fault.param.what); });

TEST_F(SpriteLibraryTest, TheShippedContentNamesOnlySpritesItHolds) {
    ASSERT_EQ(SpriteLibrary::Fill(c.config, c.assets).error, "");
    // Gathers every name by hand from the content and the painter, so that a list Fill forgot to
    // register shows up as a missing name.
    std::vector<std::string> named{c.config.game.rvIcon, c.config.game.ticketIcon};
    for (const auto* list : {&c.assets.unlockableCarScriptableArray, &c.assets.unlockableBodyScriptableArray,
                             &c.assets.unlockableWheelScriptableArray, &c.assets.unlockableFlagScriptableArray,
                             &c.assets.unlockableFxScriptableArray}) {
        for (const auto& item : *list) named.push_back(item.icon);
    }
    for (const auto& n : c.assets.listNationInfos) named.push_back(n.flagSprite);
    for (const auto& s : c.assets.listNationToSelectSprites) named.push_back(s);
    for (const auto name : IconPainter::Names()) named.emplace_back(name);
    for (const std::string& name : named) EXPECT_TRUE(SpriteLibrary::Has(name)) << name;
    // Boot registers names only: every picture is still to make.
    EXPECT_EQ(SpriteLibrary::pendingCount(), SpriteLibrary::Names().size());
    // An unknown name gives a sprite without a texture, so callers have to check for null.
    EXPECT_EQ(SpriteLibrary::Get("Icon_Nothing").texture, nullptr);
}

TEST_F(SpriteLibraryTest, WithoutGlItemPicturesStayClearAndGenericIconsArePainted) {
    ASSERT_TRUE(SpriteLibrary::Fill(c.config, c.assets).ok());
    RegisterVehicleContent();
    // MakePending takes a time budget and returns how many pictures are left to make. An hour is
    // far more than needed, so 0 means it got through the whole list.
    EXPECT_EQ(SpriteLibrary::MakePending(std::chrono::hours(1)), 0u);
    // One pixel wide is the clear placeholder; a finished picture is kIconSize wide.
    EXPECT_EQ(SpriteLibrary::Get("Icon_Car_Jeep").texture->width(), 1);
    EXPECT_EQ(SpriteLibrary::Get(IconPainter::kCoin).texture->width(), SpriteLibrary::kIconSize);
}

/// Opaque pixels over all pixels, and whether the four corners are clear.
struct Coverage {
    double opaque = 0.0;
    bool clearCorners = false;
};
Coverage CoverageOf(const engine::ImageRgba& image) {
    std::size_t opaque = 0;
    // Pixels are four bytes each, with alpha last, so alpha sits at 3, 7, 11 and so on. Above 200
    // of 255 counts as opaque, which leaves out soft edges.
    for (std::size_t p = 3; p < image.pixels.size(); p += 4) opaque += image.pixels[p] > 200 ? 1 : 0;
    const auto alpha = [&](int x, int y) {
        return image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4 + 3];
    };
    // Used for both x and y, so the image must be square, with at least one pixel. For a width of
    // 4, the last corner's alpha is at (3 * 4 + 3) * 4 + 3 = 63, the final byte of 64.
    const int last = image.width - 1;
    return {static_cast<double>(opaque) / static_cast<double>(image.pixels.size() / 4),
            alpha(0, 0) == 0 && alpha(last, 0) == 0 && alpha(0, last) == 0 && alpha(last, last) == 0};
}

class SpritePictures : public SpriteLibraryTest {
protected:
    // A fatal failure here skips the test body, so a machine without a GL context fails with this
    // message and not at the first picture.
    void SetUp() override {
        ASSERT_TRUE(window_.Open({.width = 64, .height = 64, .resizable = false, .vsync = false, .offscreen = true}))
            << "no offscreen GL context";
        RegisterVehicleContent();
        ASSERT_TRUE(SpriteLibrary::Fill(c.config, c.assets).ok());
    }
    engine::Window window_;
};

TEST_F(SpritePictures, EveryKindOfItemIsDrawnFromItsModelFramedOnAClearBackground) {
    // Nation flags are flat and fill the picture's width; the rest stand free with clear corners.
    const struct {
        const char* sprite;
        // The least share of opaque pixels. It is low for thin subjects, 0.04 for the trail, and
        // higher for solid ones, 0.4 for the coin.
        double minOpaque;
    } cases[] = {{"Icon_Car_Jeep", 0.15},   {"Icon_Body_Sunset", 0.15}, {"Icon_Wheel_Standard", 0.3},
                 {"Icon_Flag_Checkered", 0.2}, {"Icon_Trail_Fire", 0.04}, {"Icon_Coin", 0.4}};
    for (const auto& k : cases) {
        const engine::Sprite sprite = SpriteLibrary::Get(k.sprite);
        ASSERT_NE(sprite.texture, nullptr) << k.sprite;
        // Reading the image is what makes the picture, so this has to come before the width check;
        // until then the texture is one pixel wide.
        const Coverage cover = CoverageOf(sprite.texture->image());
        ASSERT_EQ(sprite.texture->width(), SpriteLibrary::kIconSize) << k.sprite;
        EXPECT_GT(cover.opaque, k.minOpaque) << k.sprite;
        // The upper limit catches a picture whose background was filled in.
        EXPECT_LT(cover.opaque, 0.9) << k.sprite;
        EXPECT_TRUE(cover.clearCorners) << k.sprite;
    }
    EXPECT_GT(CoverageOf(SpriteLibrary::Get(c.assets.listNationInfos[0].flagSprite).texture->image()).opaque, 0.5);
}

TEST_F(SpritePictures, APictureFillsTheTextureAScreenAlreadyHolds) {
    // Taken before any picture is made. The same pointers must come back afterwards, because a
    // screen keeps the texture it was given and would otherwise go on showing the placeholder.
    const auto held = SpriteLibrary::Get(IconPainter::kTick).texture;
    const auto item = SpriteLibrary::Get("Icon_Body_Camo").texture;
    EXPECT_EQ(SpriteLibrary::Get(IconPainter::kTick).texture, held);
    EXPECT_EQ(SpriteLibrary::MakePending(std::chrono::hours(1)), 0u);
    EXPECT_EQ(SpriteLibrary::Get("Icon_Body_Camo").texture, item);
    // Two paints on the same car: the paint is what differs.
    const auto other = SpriteLibrary::Get("Icon_Body_Factory").texture;
    // More than a tenth of the pixels must differ, so a paint that failed to apply would be
    // noticed.
    EXPECT_GT(engine::ImageRgba::Compare(item->image(), other->image()).differingFraction, 0.1);
}

TEST_F(SpritePictures, AskingForASpriteMakesNothingUntilItIsDrawnOrRead) {
    // A screen built hidden (the tournament map's sixteen flags) asks at boot; its pictures wait for a frame.
    const std::size_t pending = SpriteLibrary::pendingCount();
    const auto flag = SpriteLibrary::Get(c.assets.listNationInfos[0].flagSprite).texture;
    const auto coin = SpriteLibrary::Get(IconPainter::kCoin).texture;
    EXPECT_EQ(SpriteLibrary::pendingCount(), pending);
    EXPECT_EQ(flag->width(), 1);

    // Drawn by a frame: the renderer makes the picture before the backend draws, drawing it through the studio.
    engine::Scene scene;
    auto& renderer = scene.AddSystem<engine::Renderer>(scene, engine::RendererDef{.viewport = {64, 64}});
    scene.CreateObject("Camera").AddComponent<engine::Camera>();
    engine::HeadlessRunner run(scene);
    run.Frame();
    // The frame without the flag, kept for comparison with the one that draws it.
    const engine::ImageRgba empty = renderer.ReadPixels();
    // The flag covers the whole 64 by 64 viewport. The list gets a raw pointer, so the shared one
    // above must stay alive while frames run.
    const engine::Subscription draw = renderer.onOverlay.Join(
        [&](engine::DrawList& list, glm::ivec2) { list.AddRect({0.0f, 0.0f}, {64.0f, 64.0f}, glm::vec4(1.0f), flag.get()); });
    run.Frame();
    EXPECT_EQ(flag->width(), SpriteLibrary::kIconSize);
    // Only the flag was drawn, so the coin is still waiting.
    EXPECT_EQ(SpriteLibrary::pendingCount(), pending - 1);
    // The flag already shows in the first frame that uses it, not one frame late.
    EXPECT_GT(engine::ImageRgba::Compare(renderer.ReadPixels(), empty).differingFraction, 0.3);

    // Read: made then, the same picture MakePending would paint.
    EXPECT_EQ(coin->image().pixels, IconPainter::Paint(IconPainter::kCoin, SpriteLibrary::kIconSize).pixels);
    EXPECT_EQ(SpriteLibrary::pendingCount(), pending - 2);
}

TEST_F(SpritePictures, KeptCopiesAreKeyedByWhatThePictureIsMadeFromAndLoadedNextTime) {
    TempDataFolder data;
    SpriteLibrary::SetCacheFolder(data.path() / "icons");
    // A copy an older model left behind goes once every picture is made; a file not named like a copy stays.
    std::filesystem::create_directories(data.path() / "icons");
    // The stale name has the form of a copy, 16 hex digits and .png, but matches no present
    // picture.
    const auto stale = data.path() / "icons" / "00000000deadbeef.png", other = data.path() / "icons" / "notes.png";
    for (const auto& file : {stale, other}) ASSERT_TRUE(engine::Storage::WriteFileAtomic(file, "x"));
    SpriteLibrary::MakePending(std::chrono::hours(1));
    EXPECT_FALSE(engine::Storage::Exists(stale));
    EXPECT_TRUE(engine::Storage::Exists(other));
    // Removed so that the count below takes in copies only.
    engine::Storage::Remove(other);
    std::string error;
    const auto kept = engine::Storage::FilesIn(data.path() / "icons", ".png", error);
    // One per distinct picture: nation flags share their designs' copies.
    EXPECT_GE(kept.size(), 48u);
    EXPECT_LT(kept.size(), SpriteLibrary::Names().size());

    IconStudio studio(SpriteLibrary::kIconSize);
    using S = IconRecipe::Subject;
    // Must describe Icon_Body_Factory just as the library does, since the file name built from its
    // hash has to match the copy the library kept.
    const IconRecipe factory{.subject = S::Paint, .model = "Mat_Body_Factory", .car = "Car_Jeep", .wheel = "Wheel_Standard"};
    // Differs from the first recipe in the paint alone, so the hash has to take the model in.
    IconRecipe sunset = factory;
    sunset.model = "Mat_Body_Sunset";
    EXPECT_EQ(studio.ContentHash(factory), studio.ContentHash(factory));
    EXPECT_NE(studio.ContentHash(factory), studio.ContentHash(sunset));

    // A kept copy replaced by a plain square comes back as that square: the next launch reads, not draws.
    char name[24];
    std::snprintf(name, sizeof name, "%016llx.png", static_cast<unsigned long long>(studio.ContentHash(factory)));
    engine::ImageRgba square{SpriteLibrary::kIconSize, SpriteLibrary::kIconSize, {}};
    square.pixels.assign(static_cast<std::size_t>(square.width * square.height * 4), 200);
    ASSERT_TRUE(square.SavePng((data.path() / "icons" / name).string()));
    // Filling again stands for the next launch: the pictures are pending once more and the kept
    // copy is read when asked for.
    ASSERT_TRUE(SpriteLibrary::Fill(c.config, c.assets).ok());
    EXPECT_EQ(SpriteLibrary::Get("Icon_Body_Factory").texture->image().pixels, square.pixels);
    // The folder setting outlives the test, while the temporary folder does not.
    SpriteLibrary::SetCacheFolder({});
}

}  // namespace
}  // namespace Tarvo::Fixtures
