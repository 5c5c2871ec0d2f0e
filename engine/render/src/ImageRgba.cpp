/*
 * Holds 8-bit RGBA images in memory and moves them to and from PNG through stb, whose
 * implementation is compiled into this translation unit. Pixels sit in one tightly packed array,
 * four bytes each, row after row, so every method finds a pixel from width, height and a stride of
 * width * 4. Loading and saving report failure through an empty result or false plus a logged
 * warning rather than by throwing. HalfSize and Compare leave their inputs alone, while
 * FlipVertically works in place.
 */
#include "engine/render/ImageRgba.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

ImageRgba ImageRgba::LoadPng(const std::string& path) {
    ImageRgba image;
    int channels = 0;
    // The last argument makes stb expand the file to four channels whatever it holds, so channels
    // receives the file's own count and is not used for sizing.
    stbi_uc* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (data == nullptr) {
        Log::Warning("Image not loaded: ", path);
        return {};
    }
    // stb owns the buffer, so the pixels are copied out before it is freed. The factors are
    // widened to size_t first so the product is not computed in int.
    image.pixels.assign(data, data + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    stbi_image_free(data);
    return image;
}

bool ImageRgba::SavePng(const std::string& path) const {
    // The empty test comes first and short-circuits, so stb is not handed an image without pixels.
    // The last argument is the row stride in bytes.
    if (empty() || stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        Log::Warning("Image not saved: ", path);
        return false;
    }
    return true;
}

std::string ImageRgba::EncodePng() const {
    std::string bytes;
    if (empty()) return bytes;
    // stb calls back with successive chunks, so each one is appended to the string passed as
    // context. The lambda captures nothing, which lets it convert to the plain function pointer
    // stb expects.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // A failed write may already have appended some chunks. Clearing them makes an empty string
    // the one sign of failure.
    if (stbi_write_png_to_func(append, &bytes, width, height, 4, pixels.data(), width * 4) == 0) bytes.clear();
    return bytes;
}

void ImageRgba::FlipVertically() {
    const auto row = static_cast<std::size_t>(width) * 4;
    // Stopping at height / 2 swaps each pair of rows once; going on to height would swap them
    // back. With 5 rows, 0 and 4 then 1 and 3 trade places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        auto top = pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row);
        auto bottom = pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row);
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
    }
}

ImageRgba ImageRgba::HalfSize() const {
    // Integer division drops an odd last column or row: 5x3 becomes 2x1. A side of 1 becomes 0 and
    // leaves no pixels.
    ImageRgba half{width / 2, height / 2, {}};
    half.pixels.resize(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height) * 4);
    const auto at = [&](int x, int y) { return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4; };
    std::size_t out = 0;
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x, out += 4) {
            unsigned rgb[3] = {0, 0, 0};
            unsigned alpha = 0;
            for (const std::size_t p : {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1)}) {
                const unsigned a = pixels[p + 3];
                // Colours are weighted by alpha so that transparent pixels don't bleed their
                // hidden colour into the edge. One opaque pixel with red 255 beside three clear
                // ones sums to 65025 over alpha 255, which gives red 255 again, with alpha (255 +
                // 2) / 4 = 64.
                for (std::size_t c = 0; c < 3; ++c) rgb[c] += pixels[p + c] * a;
                alpha += a;
            }
            // Adding half the divisor rounds to nearest. A fully clear block would divide by zero,
            // so it becomes black.
            for (std::size_t c = 0; c < 3; ++c) half.pixels[out + c] = static_cast<std::uint8_t>(alpha == 0 ? 0 : (rgb[c] + alpha / 2) / alpha);
            half.pixels[out + 3] = static_cast<std::uint8_t>((alpha + 2) / 4);
        }
    }
    return half;
}

ImageRgba::Difference ImageRgba::Compare(const ImageRgba& a, const ImageRgba& b, int threshold) {
    Difference d;
    // Images that can't be compared, two empty ones included, get the worst scores, so a caller
    // that looks at the numbers alone still sees a mismatch.
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size() || a.empty()) {
        d.sameSize = false;
        d.meanAbsolute = 255.0;
        d.differingFraction = 1.0;
        return d;
    }
    std::uint64_t total = 0;
    std::size_t differing = 0;
    for (std::size_t p = 0; p < a.pixels.size(); p += 4) {
        bool differs = false;
        for (std::size_t c = 0; c < 4; ++c) {
            const int delta = std::abs(int{a.pixels[p + c]} - int{b.pixels[p + c]});
            total += static_cast<std::uint64_t>(delta);
            // A pixel counts once however many channels differ, and a delta equal to the threshold
            // still passes.
            differs = differs || delta > threshold;
        }
        differing += differs ? 1 : 0;
    }
    // The mean is per channel and the fraction per pixel. For two pixels with a single channel off
    // by 8 and a threshold below 8, that is 8 / 8 = 1.0 and 1 / 2 = 0.5.
    d.meanAbsolute = static_cast<double>(total) / static_cast<double>(a.pixels.size());
    d.differingFraction = static_cast<double>(differing) / static_cast<double>(a.pixels.size() / 4);
    return d;
}

}  // namespace engine
