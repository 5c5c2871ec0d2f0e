/*
 * Paints a ground texture from two tones: noise sets the mix at each pixel and stripes darken
 * whole rows. Make copies its arguments into a deferred texture, whose callback runs Draw. Draw
 * takes its random numbers from one seeded generator in a fixed order, so the same tone and seed
 * give the same image.
 */
#include "World/Environments/GroundTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/ImageRgba.h"
#include "engine/render/Texture.h"

namespace Tarvo {

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 32;

/// Wrapping value noise on a cellsU × cellsV lattice, smoothly interpolated.
class Lattice {
public:
    // At least one cell per axis, so the modulo in Value never divides by zero. The generator is
    // used here and not kept.
    Lattice(int cellsU, int cellsV, engine::Random& random) : u_(std::max(cellsU, 1)), v_(std::max(cellsV, 1)) {
        values_.resize(static_cast<std::size_t>(u_ * v_));
        for (float& value : values_) value = random.Value();
    }
    /// u, v in 0..1.
    float At(float u, float v) const {
        const float x = u * static_cast<float>(u_);
        const float y = v * static_cast<float>(v_);
        const int x0 = static_cast<int>(std::floor(x));
        const int y0 = static_cast<int>(std::floor(y));
        const float sx = Smooth(x - static_cast<float>(x0));
        const float sy = Smooth(y - static_cast<float>(y0));
        const float top = Mix(Value(x0, y0), Value(x0 + 1, y0), sx);
        const float bottom = Mix(Value(x0, y0 + 1), Value(x0 + 1, y0 + 1), sx);
        return Mix(top, bottom, sy);
    }

private:
    static float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
    static float Mix(float a, float b, float t) { return a + (b - a) * t; }
    float Value(int x, int y) const {
        // The second modulo brings negatives into range: with 96 columns, -1 becomes 95 and 96
        // becomes 0. The last cell thus blends back into the first, and the noise tiles without a
        // seam.
        const int wx = ((x % u_) + u_) % u_;
        const int wy = ((y % v_) + v_) % v_;
        return values_[static_cast<std::size_t>(wy * u_ + wx)];
    }

    int u_;
    int v_;
    std::vector<float> values_;
};

// Clamping comes first because a value above 1 would not fit the byte; 0.5 becomes 128.
std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::shared_ptr<engine::Texture> GroundTexture::Make(const GroundToneDef& tone, std::uint64_t seed) {
    // Seven environments register their ground at boot, and a race shows one: draw on first use.
    return engine::Texture::Deferred(kWidth, kHeight, [tone, seed] { return Draw(tone, seed); });
}

engine::ImageRgba GroundTexture::Draw(const GroundToneDef& tone, std::uint64_t seed) {
    engine::Random random(seed);
    const Lattice coarse(tone.cellsU, tone.cellsV, random);
    // Stays after the coarse lattice: both draw from one generator, so swapping them would change
    // the textures.
    const Lattice fine(tone.cellsU * 4, tone.cellsV * 2, random);
    engine::ImageRgba image{.width = kWidth, .height = kHeight,
                            .pixels = std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth * kHeight * 4))};
    for (int y = 0; y < kHeight; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / kHeight;
        // Stripes are soft-edged rows: a raised cosine a few pixels wide around each stripe line.
        float stripe = 0.0f;
        if (tone.stripeEvery > 0.0f) {
            const float phase = std::fmod(v / tone.stripeEvery, 1.0f);
            // The cosine is positive within a sixth of a period of the middle, so a stripe fills a
            // third of its period. With stripeEvery at 0.5 the stripes centre on v = 0.25 and 0.75
            // and are about 5 of the 32 rows wide.
            stripe = tone.stripeDepth * std::max(0.0f, std::cos((phase - 0.5f) * 6.2831853f * 1.5f));
        }
        for (int x = 0; x < kWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kWidth;
            // The weights sum to 1, which keeps the mix between the two tones.
            const float n = 0.7f * coarse.At(u, v) + 0.3f * fine.At(u, v);
            const glm::vec4 c = glm::mix(tone.low, tone.high, n) * (1.0f - stripe);
            std::uint8_t* px = &image.pixels[static_cast<std::size_t>((y * kWidth + x) * 4)];
            px[0] = Byte(c.r);
            px[1] = Byte(c.g);
            px[2] = Byte(c.b);
            px[3] = 255;
        }
    }
    return image;
}

}  // namespace Tarvo
