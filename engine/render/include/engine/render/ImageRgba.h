// An 8-bit RGBA picture in memory: PNG load and save, and the comparison screenshot tests use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Rows top to bottom, four bytes a pixel.
struct ImageRgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return pixels.empty(); }
    /// Loads a PNG (any channel count, expanded to RGBA); an empty image and a log line on failure.
    static ImageRgba LoadPng(const std::string& path);
    /// False and a log line on failure.
    bool SavePng(const std::string& path) const;
    /// The PNG file's bytes (to write crash-safely through Storage); empty for an empty image.
    std::string EncodePng() const;
    /// Mirrors rows: GL reads bottom row first.
    void FlipVertically();
    /// Each 2×2 block averaged into one pixel, colour weighted by alpha so clear pixels add no dark fringe:
    /// a picture drawn at twice the size comes out smoothed at its edges. Odd last rows and columns are dropped.
    ImageRgba HalfSize() const;

    struct Difference {
        /// Mean absolute difference per channel, 0..255.
        double meanAbsolute = 0.0;
        /// Fraction of pixels with any channel differing by more than the threshold, 0..1.
        double differingFraction = 0.0;
        bool sameSize = true;
    };
    /// Compares two images of the same size; a channel differs when it is more than `threshold` apart.
    static Difference Compare(const ImageRgba& a, const ImageRgba& b, int threshold = 8);
};

}  // namespace engine
