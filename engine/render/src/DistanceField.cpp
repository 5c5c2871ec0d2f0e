#include "DistanceField.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kFar = 1e20f;

/// Squared distance to the nearest seed along one line (Felzenszwalb and Huttenlocher's lower envelope of
/// parabolas): `f` in, `d` out, `v` and `z` scratch of n and n + 1.
void Transform1D(const float* f, float* d, int n, int* v, float* z) {
    auto meet = [&](int q, int p) {
        return ((f[q] + static_cast<float>(q * q)) - (f[p] + static_cast<float>(p * p))) / static_cast<float>(2 * (q - p));
    };
    int k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    for (int q = 1; q < n; ++q) {
        float s = meet(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) ++k;
        const float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

/// A line all seeds or all without one comes out as it went in.
bool Uniform(const float* f, int n) {
    return std::all_of(f, f + n, [](float x) { return x == 0.0f; }) ||
           std::all_of(f, f + n, [](float x) { return x >= kFar; });
}

/// In place: each cell becomes its squared distance to the nearest cell that was 0.
void Transform2D(std::vector<float>& grid, int width, int height) {
    const int n = std::max(width, height);
    std::vector<float> f(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n)), z(static_cast<std::size_t>(n) + 1);
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) f[static_cast<std::size_t>(y)] = grid[static_cast<std::size_t>(y * width + x)];
        if (Uniform(f.data(), height)) continue;
        Transform1D(f.data(), d.data(), height, v.data(), z.data());
        for (int y = 0; y < height; ++y) grid[static_cast<std::size_t>(y * width + x)] = d[static_cast<std::size_t>(y)];
    }
    for (int y = 0; y < height; ++y) {
        float* row = grid.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        if (Uniform(row, width)) continue;
        std::copy(row, row + width, f.begin());
        Transform1D(f.data(), d.data(), width, v.data(), z.data());
        std::copy(d.begin(), d.begin() + width, row);
    }
}

}  // namespace

DistanceField DistanceField::FromCoverage(const std::uint8_t* coverage, int width, int height, int pitch, int spread) {
    DistanceField field;
    field.width = width + 2 * spread;
    field.height = height + 2 * spread;
    const auto cells = static_cast<std::size_t>(field.width) * static_cast<std::size_t>(field.height);
    std::vector<float> alpha(cells, 0.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            alpha[static_cast<std::size_t>((y + spread) * field.width + x + spread)] =
                static_cast<float>(coverage[y * pitch + x]) / 255.0f;
        }
    }
    std::vector<float> toInside(cells), toOutside(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        const bool inside = alpha[i] >= 0.5f;
        toInside[i] = inside ? 0.0f : kFar;
        toOutside[i] = inside ? kFar : 0.0f;
    }
    Transform2D(toInside, field.width, field.height);
    Transform2D(toOutside, field.width, field.height);
    field.values.resize(cells);
    const float scale = 128.0f / static_cast<float>(spread);
    for (std::size_t i = 0; i < cells; ++i) {
        const float a = alpha[i];
        // Texels the edge runs through sit by their coverage; the rest half a texel past the nearest other side.
        float d = a > 0.0f && a < 1.0f ? a - 0.5f
                  : a >= 0.5f          ? std::sqrt(toOutside[i]) - 0.5f
                                       : 0.5f - std::sqrt(toInside[i]);
        field.values[i] = static_cast<std::uint8_t>(std::clamp(128.0f + d * scale, 0.0f, 255.0f));
    }
    return field;
}

}  // namespace engine
