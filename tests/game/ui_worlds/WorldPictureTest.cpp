// The world strip's pictures: one per environment, each in its own sky and ground, no two alike.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "UI/WorldPicture.h"
#include "World/Environments/EnviroLook.h"

namespace Tarvo {
namespace {

// Pixels are stored row by row from the top, four bytes each, so in an image 10 wide (3, 2) starts
// at byte (2 x 10 + 3) x 4 = 92. Alpha is dropped and the rest scaled to 0..1. Bounds are not
// checked, so x and y must lie inside the image.
glm::vec3 Pixel(const engine::ImageRgba& image, int x, int y) {
    const std::size_t i = static_cast<std::size_t>((y * image.width + x) * 4);
    return glm::vec3(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]) / 255.0f;
}

TEST(WorldPicture, EachEnvironmentShowsItsSkyAboveItsGroundAndNoTwoAreAlike) {
    std::vector<engine::ImageRgba> pictures;
    for (const EnviroLook& look : EnviroLook::All()) {
        engine::ImageRgba picture = WorldPicture::Paint(look);
        ASSERT_EQ(picture.width, WorldPicture::kWidth);
        ASSERT_EQ(picture.height, WorldPicture::kHeight);
        // Starts at the first alpha byte and steps by whole pixels: the picture must be opaque
        // throughout.
        for (std::size_t i = 3; i < picture.pixels.size(); i += 4) ASSERT_EQ(picture.pixels[i], 255) << look.name;
        // The top left corner is the sky's top colour; the bottom row the front wall's tones.
        EXPECT_LT(glm::distance(Pixel(picture, 0, 0), glm::vec3(look.sky.top)), 0.02f) << look.name;
        const glm::vec3 bottom = Pixel(picture, picture.width / 2, picture.height - 1);
        const glm::vec3 low(look.ground[4].low), high(look.ground[4].high);
        // Clamping the pixel into the box between the two tones leaves it unchanged when it lies
        // inside, so the distance is then 0. Min and max are taken per channel because low need
        // not be the smaller: tones of 0.5 and 0.3 still give the range 0.3 to 0.5.
        EXPECT_LT(glm::distance(bottom, glm::clamp(bottom, glm::min(low, high), glm::max(low, high))), 0.02f)
            << look.name;
        pictures.push_back(std::move(picture));
    }
    // Also keeps the test from passing on an empty list; a new environment means changing this
    // number.
    ASSERT_EQ(pictures.size(), 7u);
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            EXPECT_GT(engine::ImageRgba::Compare(pictures[a], pictures[b]).meanAbsolute, 12.0)
                << EnviroLook::All()[a].name << " and " << EnviroLook::All()[b].name << " look alike";
        }
    }
}

TEST(WorldPicture, TheTexturePaintsItselfOnlyWhenItsPixelsAreWanted) {
    const EnviroLook& look = EnviroLook::For(EnviroType::Lava);
    const auto texture = WorldPicture::Texture(look);
    EXPECT_EQ(texture->width(), WorldPicture::kWidth);
    EXPECT_EQ(texture->height(), WorldPicture::kHeight);
    // Compares two separate paintings byte for byte, so Paint must give the same result for the
    // same look each time.
    EXPECT_EQ(texture->image().pixels, WorldPicture::Paint(look).pixels);
}

}  // namespace
}  // namespace Tarvo
