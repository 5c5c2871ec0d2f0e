#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace engine {
namespace {

ImageRgba Filled(int width, int height, std::uint8_t value) {
    return ImageRgba{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), value)};
}

TEST(DeferredTexture, DrawsItsPixelsOnceAndOnlyWhenTheyAreFirstNeeded) {
    int draws = 0;
    auto texture = Texture::Deferred(4, 2, [&] {
        ++draws;
        return Filled(4, 2, 7);
    });
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(draws, 0) << "made, not drawn";
    EXPECT_EQ(texture->image().pixels.size(), 32u);
    EXPECT_EQ(texture->image().pixels[5], 7);
    EXPECT_EQ(draws, 1);
}

TEST(DeferredTexture, PixelsSetBeforeTheFirstUseWinOverTheDrawing) {
    int draws = 0;
    auto texture = Texture::Deferred(2, 2, [&] {
        ++draws;
        return Filled(2, 2, 1);
    });
    texture->SetImage(Filled(2, 2, 9));
    EXPECT_EQ(texture->image().pixels[0], 9);
    EXPECT_EQ(draws, 0);
}

// The backend holds the pixels once it has uploaded them: a deferred texture lets its copy go and draws it again
// only when read, a texture made from pixels keeps them (nothing could draw them again).
TEST(DeferredTexture, LetsItsPixelsGoOnceUploadedAndDrawsThemAgainWhenRead) {
    int draws = 0;
    auto texture = Texture::Deferred(4, 2, [&] {
        ++draws;
        return Filled(4, 2, 7);
    });
    EXPECT_EQ(texture->image().pixels.size(), 32u);
    texture->Uploaded();
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(texture->image().pixels[5], 7);
    EXPECT_EQ(draws, 2);

    Texture made(Filled(2, 2, 3));
    made.Uploaded();
    EXPECT_EQ(made.image().pixels.size(), 16u);
}

}  // namespace
}  // namespace engine
