/*
 * Builds RGBA textures on the CPU, from a PNG, from formulas or from a deferred maker function,
 * and controls how long their pixels stay in memory. The formula builders fill an image through
 * Blank and Put and hand it to the constructor, while a deferred texture starts with only a size.
 * Prepare makes its pixels through image() when the GPU copy is absent or outdated, and Uploaded
 * frees them again. SetImage raises version_, which is how Prepare notices new content.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"

namespace engine {

namespace {
// Clamps before scaling so out-of-range colours saturate; 0.5 becomes 127.5, which rounds to 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void Put(ImageRgba& image, int x, int y, glm::vec4 c) {
    // Row-major, four bytes per pixel: x = 2, y = 1 in an image 4 wide gives (4 + 2) × 4 = 24.
    // Both coordinates must lie inside the image.
    const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    image.pixels[at] = Byte(c.r);
    image.pixels[at + 1] = Byte(c.g);
    image.pixels[at + 2] = Byte(c.b);
    image.pixels[at + 3] = Byte(c.a);
}

ImageRgba Blank(int width, int height) {
    ImageRgba image{width, height, {}};
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return image;
}

/// Tileable value noise: a lattice of random values wrapping at `cells`, smoothly interpolated.
float ValueNoise(const std::vector<float>& lattice, int cells, float x, float y) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        // % keeps the sign of a negative index, hence the added cells: with 4 cells, -1 maps to 3
        // and 4 maps to 0, so opposite edges meet.
        const int wi = ((i % cells) + cells) % cells;
        const int wj = ((j % cells) + cells) % cells;
        return lattice[static_cast<std::size_t>(wj * cells + wi)];
    };
    // Smoothstep weights have zero slope at the lattice points, which avoids creases between
    // cells; 0.25 becomes 0.15625.
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}
}  // namespace

Texture::Texture(ImageRgba image, TextureFilter filter, TextureWrap wrap)
    : image_(std::move(image)), filter_(filter), wrap_(wrap) {
    Count();
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::function<ImageRgba()> make,
                                           TextureFilter filter, TextureWrap wrap) {
    // The size is known at once, but empty pixels mark the image as not yet made.
    auto texture = std::make_shared<Texture>(ImageRgba{width, height, {}}, filter, wrap);
    texture->make_ = std::move(make);
    return texture;
}

const ImageRgba& Texture::image() const {
    // Runs the maker on first use and again after Uploaded has emptied the pixels. Its result
    // replaces the whole image, size included.
    if (make_ && image_.pixels.empty()) {
        image_ = make_();
        Count();
    }
    return image_;
}

void Texture::Prepare() const {
    if (gpu.resource == nullptr || gpu.version != version_) image();
}

void Texture::Uploaded() const {
    // Without a maker the pixels could not be rebuilt, so they are kept. Freeing them leaves
    // version_ alone, since the content has not changed.
    if (!make_) return;
    // `pixels = {}` would only clear them: assigning an empty list keeps the vector's storage.
    std::vector<std::uint8_t>().swap(image_.pixels);
    Count();
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
    ImageRgba image = ImageRgba::LoadPng(path);
    if (image.empty()) return nullptr;
    return std::make_shared<Texture>(std::move(image));
}

std::shared_ptr<Texture> Texture::Solid(glm::vec4 color) {
    ImageRgba image = Blank(1, 1);
    Put(image, 0, 0, color);
    return std::make_shared<Texture>(std::move(image), TextureFilter::Nearest);
}

std::shared_ptr<Texture> Texture::Gradient(glm::vec4 top, glm::vec4 bottom, int height) {
    ImageRgba image = Blank(1, height);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 puts the exact bottom colour in the last row; max avoids 0 / 0 at
        // height 1, where the single row is top.
        Put(image, 0, y, glm::mix(top, bottom, static_cast<float>(y) / static_cast<float>(std::max(1, height - 1))));
    }
    return std::make_shared<Texture>(std::move(image), TextureFilter::Linear, TextureWrap::Clamp);
}

std::shared_ptr<Texture> Texture::SoftDot(int size) {
    ImageRgba image = Blank(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Adding 0.5 samples pixel centres, so the dot is symmetric: at size 4, x = 0 gives
            // -0.75 and x = 3 gives 0.75.
            const glm::vec2 d{(static_cast<float>(x) + 0.5f - half) / half, (static_cast<float>(y) + 0.5f - half) / half};
            const float r = std::clamp(1.0f - glm::length(d), 0.0f, 1.0f);
            Put(image, x, y, {1.0f, 1.0f, 1.0f, r * r * (3.0f - 2.0f * r)});
        }
    }
    return std::make_shared<Texture>(std::move(image), TextureFilter::Linear, TextureWrap::Clamp);
}

std::shared_ptr<Texture> Texture::RoundedBox(int radius, float softness) {
    radius = std::max(0, radius);
    softness = std::max(0.5f, softness);
    const int margin = static_cast<int>(std::ceil(softness));
    // The margin leaves room for the outer half of the soft edge, and the extra 2 keeps a straight
    // stretch between the corners. Radius 4 and softness 1 give side 12, half 6 and inner 5.
    const int side = 2 * (radius + margin) + 2;
    ImageRgba image = Blank(side, side);
    const float half = static_cast<float>(side) * 0.5f;
    const float inner = half - static_cast<float>(margin);  // half the side of the shape, to its edge
    const float r = static_cast<float>(radius);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Signed distance to the rounded square's edge, negative inside.
            const glm::vec2 p = glm::abs(glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f - half);
            const glm::vec2 q = p - glm::vec2(inner - r);
            const float d = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
            // Coverage falls from 1 at softness inside the edge to 0 at softness outside, passing
            // 0.5 on the edge itself.
            const float t = std::clamp(0.5f - d / (2.0f * softness), 0.0f, 1.0f);
            Put(image, x, y, {1.0f, 1.0f, 1.0f, t * t * (3.0f - 2.0f * t)});
        }
    }
    return std::make_shared<Texture>(std::move(image), TextureFilter::Linear, TextureWrap::Clamp);
}

std::shared_ptr<Texture> Texture::Noise(const NoiseTextureDef& def) {
    ImageRgba image = Blank(def.width, def.height);
    Random random(def.seed);
    std::vector<std::vector<float>> lattices;
    for (int o = 0, cells = def.cells; o < def.octaves; ++o, cells *= 2) {
        std::vector<float> lattice(static_cast<std::size_t>(cells * cells));
        for (float& v : lattice) v = random.Value();
        lattices.push_back(std::move(lattice));
    }
    for (int y = 0; y < def.height; ++y) {
        for (int x = 0; x < def.width; ++x) {
            float sum = 0.0f;
            float weight = 0.0f;
            float amplitude = 1.0f;
            // Cells must double exactly as when the lattices were filled, because they are also
            // the row stride. Three octaves weigh 1, 0.5 and 0.25; dividing by their sum, 1.75,
            // keeps the result within the range of the lattice values.
            for (int o = 0, cells = def.cells; o < def.octaves; ++o, cells *= 2, amplitude *= 0.5f) {
                const float u = static_cast<float>(x) / static_cast<float>(def.width) * static_cast<float>(cells);
                const float v = static_cast<float>(y) / static_cast<float>(def.height) * static_cast<float>(cells);
                sum += amplitude * ValueNoise(lattices[static_cast<std::size_t>(o)], cells, u, v);
                weight += amplitude;
            }
            Put(image, x, y, glm::mix(def.low, def.high, sum / weight));
        }
    }
    return std::make_shared<Texture>(std::move(image));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Solid(glm::vec4(1.0f));
    return white;
}

void Texture::SetImage(ImageRgba image) {
    // Dropping the maker makes Uploaded keep these pixels and stops image() from replacing them.
    make_ = nullptr;
    image_ = std::move(image);
    Count();
    ++version_;
}

}  // namespace engine
