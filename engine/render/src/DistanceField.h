// A signed distance field made from a glyph's coverage bitmap: sharp glyph edges at any magnification.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Rows top down. The field is larger than the bitmap by `spread` texels on every side; each texel holds
/// 128 + 128 × (distance to the edge in texels, positive inside) / `spread`, clamped to 0..255, so 128 is the
/// outline. Distances come from an exact Euclidean transform of the half-covered texels, with the partly
/// covered texels along the edge placed by their coverage.
struct DistanceField {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> values;

    static DistanceField FromCoverage(const std::uint8_t* coverage, int width, int height, int pitch, int spread);
};

}  // namespace engine
