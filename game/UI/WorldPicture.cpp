/*
 * Paints a small landscape on the CPU, back to front into a float canvas: the sky first, then the
 * backdrop layers in list order, then the ground. There is no depth test, so a nearer layer must
 * come later in the list, and each ridge is filled down to the last row for the next one to cover.
 * Rows count downwards from the top, and one focal length serves all distances, which makes far
 * ridges small and near ones large.
 */
#include "UI/WorldPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

#include "World/Environments/EnviroLook.h"

namespace Tarvo {

namespace {

constexpr float kHalfView = 0.3316f;  // rad: 19° above and below the view's centre
constexpr float kHorizon = 0.52f;     // of the height from the top: the camera looks a little down the course
constexpr float kTwoPi = 6.2831853f;

/// 0..1 along a ridge at `x` m: two waves of the layer's wavelength, rounded hills at sharpness 0, peaks at 1.
float Ridge(const BackdropLayerDef& layer, float x) {
    // The seed only shifts the two waves sideways. The second is 0.47 wavelengths long, not half,
    // so the outline does not repeat at each wavelength.
    const float phase = static_cast<float>(layer.seed % 997) * 0.37f;
    const float wave = 0.6f * std::sin(kTwoPi * x / layer.wavelength + phase) +
                       0.4f * std::sin(kTwoPi * x / (0.47f * layer.wavelength) + 2.1f * phase);
    const float round = 0.5f + 0.5f * wave;
    // The crease of |wave| makes the summits: where the wave crosses zero this is 1, where it
    // reaches 1 or -1 it is 0.1, squared to 0.01. Sharp peaks thus stand where the rounded form is
    // at half height.
    const float peak = 1.0f - std::fabs(wave) * 0.9f;
    return glm::mix(round, peak * peak, layer.sharpness);
}

struct Canvas {
    int width;
    int height;
    float focal;  // px per unit of height over distance
    std::vector<glm::vec4> pixels;

    /// The row of a point `up` m above the camera's eye line, `distance` m in front of it.
    float RowOf(float up, float distance) const {
        // At 180 rows the focal length is about 261 px, so a crest 20 m up at 200 m lies 20 / 200
        // * 261 = 26 rows above the horizon row 93.6. The distance must not be zero.
        return kHorizon * static_cast<float>(height) - up / distance * focal;
    }
    float MetresAt(int column, float distance) const {
        return (static_cast<float>(column) - 0.5f * static_cast<float>(width)) / focal * distance;
    }
    void Fill(int x, float fromRow, glm::vec4 color) {
        for (int y = std::max(0, static_cast<int>(std::ceil(fromRow))); y < height; ++y) {
            glm::vec4& p = pixels[static_cast<std::size_t>(y * width + x)];
            p = glm::mix(p, glm::vec4(glm::vec3(color), 1.0f), color.a);
        }
    }
};

void PaintSky(Canvas& c, const EnviroSkyDef& sky) {
    for (int y = 0; y < c.height; ++y) {
        const float t = std::clamp(static_cast<float>(y) / (kHorizon * static_cast<float>(c.height)), 0.0f, 1.0f);
        const glm::vec4 colour = glm::mix(sky.top, sky.horizon, t);
        std::fill_n(c.pixels.begin() + y * c.width, c.width, colour);
    }
}

void PaintLayer(Canvas& c, const BackdropLayerDef& layer) {
    for (int x = 0; x < c.width; ++x) {
        const float r = Ridge(layer, c.MetresAt(x, layer.distance));
        const float crestRow = c.RowOf(layer.crest + layer.amplitude * r, layer.distance);
        const float baseRow = c.RowOf(layer.crest, layer.distance);
        // At least one row, so a layer with no height here does not divide by zero below.
        const float span = std::max(baseRow - crestRow, 1.0f);
        // Caps end at one height across the whole layer. Without a cap this equals the crest row,
        // and no painted row lies above that, so the test below does not pick the cap colour.
        const float capRow = r > layer.capAbove ? c.RowOf(layer.crest + layer.amplitude * layer.capAbove, layer.distance)
                                                : crestRow;
        for (int y = std::max(0, static_cast<int>(std::ceil(crestRow))); y < c.height; ++y) {
            const float row = static_cast<float>(y);
            const float down = std::clamp((row - crestRow) / span, 0.0f, 1.0f);
            c.pixels[static_cast<std::size_t>(y * c.width + x)] = row < capRow ? layer.cap : glm::mix(layer.high, layer.low, down);
        }
        if (layer.band.a > 0.0f) c.Fill(x, c.RowOf(layer.bandTop, layer.distance), layer.band);
    }
}

/// The course in front: a gentle rise in the road surface's tones over the darker front wall.
void PaintGround(Canvas& c, const EnviroLook& look) {
    const GroundToneDef& road = look.ground[0];
    const GroundToneDef& wall = look.ground[4];
    const float h = static_cast<float>(c.height);
    for (int x = 0; x < c.width; ++x) {
        const float u = static_cast<float>(x) / static_cast<float>(c.width);
        // At 180 rows the surface starts at row 144 on the left and climbs to about 128 on the
        // right, with the road tone 9 rows thick.
        const float top = h * (0.80f - 0.10f * u + 0.025f * std::sin(u * 9.0f));
        const float edge = top + h * 0.05f;
        for (int y = std::max(0, static_cast<int>(std::ceil(top))); y < c.height; ++y) {
            const float row = static_cast<float>(y);
            // Value noise of a few cells, so the surface reads as ground, not paint.
            const float grain = 0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.9f + static_cast<float>(y) * 2.3f) *
                                          std::sin(static_cast<float>(x) * 0.23f - static_cast<float>(y) * 0.7f);
            const GroundToneDef& tone = row < edge ? road : wall;
            c.pixels[static_cast<std::size_t>(y * c.width + x)] = glm::mix(tone.low, tone.high, grain);
        }
    }
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

engine::ImageRgba WorldPicture::Paint(const EnviroLook& look, int width, int height) {
    Canvas c{width, height, 0.5f * static_cast<float>(height) / std::tan(kHalfView),
             std::vector<glm::vec4>(static_cast<std::size_t>(width * height))};
    PaintSky(c, look.sky);
    for (const BackdropLayerDef& layer : look.backdrop) PaintLayer(c, layer);
    PaintGround(c, look);
    engine::ImageRgba image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4))};
    for (std::size_t i = 0; i < c.pixels.size(); ++i) {
        const glm::vec4& p = c.pixels[i];
        image.pixels[i * 4 + 0] = Byte(p.r);
        image.pixels[i * 4 + 1] = Byte(p.g);
        image.pixels[i * 4 + 2] = Byte(p.b);
        image.pixels[i * 4 + 3] = 255;
    }
    return image;
}

std::shared_ptr<engine::Texture> WorldPicture::Texture(const EnviroLook& look) {
    // The painter holds a reference to the look, not a copy, so the look must outlive the
    // painting. Paint's default size is the one declared here, so the pixels fit the texture.
    return engine::Texture::Deferred(kWidth, kHeight, [&look] { return Paint(look); }, engine::TextureFilter::Linear,
                                     engine::TextureWrap::Clamp);
}

}  // namespace Tarvo
