// BodyPaints: the twelve body paints (flat colours and code-drawn patterns) and the shared detail materials.
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "Vehicle/Models/VehicleContent.h"
#include "engine/render/Texture.h"

namespace Tarvo {

namespace {

using Pattern = std::function<glm::vec4(float u, float v)>;

/// A repeating texture drawn from a pattern over one tile (u, v in 0..1, v = 0 on the top row).
std::shared_ptr<engine::Texture> Draw(const Pattern& pattern, int size = 64) {
    // Pixels go in row by row from the top, four bytes each in RGBA order, so the buffer ends at
    // size * size * 4 bytes: 16384 for the default 64. The order of the two loops fixes this
    // layout.
    engine::ImageRgba image{.width = size, .height = size, .pixels = {}};
    image.pixels.reserve(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The pattern is sampled at texel centres: with size 64, u runs from 0.5/64 = 0.008 to
            // 63.5/64 = 0.992, so it never sees exactly 0 or 1. The clamp has to come before the
            // conversion below, since a channel above 1 would wrap around in the 8-bit cast.
            const glm::vec4 c = glm::clamp(pattern((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                                                   (static_cast<float>(y) + 0.5f) / static_cast<float>(size)),
                                           0.0f, 1.0f);
            for (int k = 0; k < 4; ++k) image.pixels.push_back(static_cast<std::uint8_t>(std::lround(c[k] * 255.0f)));
        }
    }
    // Nearest filtering keeps the edges between bands, weave squares and spots hard.
    return std::make_shared<engine::Texture>(std::move(image), engine::TextureFilter::Nearest);
}

// A null texture means a flat paint that shows `color` alone; the textured entries in Paints() set
// `color` to white.
struct Paint {
    const char* name;
    glm::vec4 color;
    std::shared_ptr<engine::Texture> texture = nullptr;
};

// Takes 0xRRGGBB and returns opaque channels in 0..1: 0xE0342B gives 224/255, 52/255 and 43/255,
// about (0.88, 0.20, 0.17, 1).
glm::vec4 Rgb(int hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

/// Horizontal bands (v from the top of the tile), each a colour up to its end.
Pattern Bands(std::vector<std::pair<float, glm::vec4>> bands) {
    // The first band whose end lies above v wins, so the ends must ascend. The list moves into the
    // closure because the pattern outlives this call.
    return [bands = std::move(bands)](float, float v) {
        for (const auto& [end, c] : bands) {
            if (v < end) return c;
        }
        // Reached when v is at or past the last end; it needs at least one band in the list.
        return bands.back().second;
    };
}

// Each call builds the whole list again, textures included, so callers should not use it as a
// cheap lookup.
std::vector<Paint> Paints() {
    const glm::vec4 white = Rgb(0xF4F4F0);
    return {
        {"Mat_Body_Factory", Rgb(0xE0342B)},
        {"Mat_Body_Sunset", glm::vec4(1.0f),
         engine::Texture::Gradient(Rgb(0xFFC23A), Rgb(0xE8457A))},
        {"Mat_Body_Camo", glm::vec4(1.0f),
         engine::Texture::Noise({.cells = 3, .octaves = 2, .seed = 7, .low = Rgb(0x4E5B2E), .high = Rgb(0xA89A62)})},
        {"Mat_Body_RacingStripes", glm::vec4(1.0f),
         Draw(Bands({{0.35f, Rgb(0x1F4FD8)}, {0.45f, white}, {0.55f, Rgb(0x1F4FD8)}, {0.65f, white},
                     {1.0f, Rgb(0x1F4FD8)}}))},
        {"Mat_Body_Chrome", glm::vec4(1.0f), engine::Texture::Gradient(Rgb(0xF2F6FA), Rgb(0x8C98A6))},
        {"Mat_Body_LavaFlow", glm::vec4(1.0f),
         engine::Texture::Noise({.cells = 4, .octaves = 3, .seed = 11, .low = Rgb(0x201A1A), .high = Rgb(0xFF6A10)})},
        {"Mat_Body_Police", glm::vec4(1.0f),
         Draw(Bands({{0.5f, white}, {0.58f, Rgb(0x2E6BFF)}, {1.0f, Rgb(0x1B1F2A)}}))},
        {"Mat_Body_Polar", glm::vec4(1.0f), engine::Texture::Gradient(white, Rgb(0x9FD6F2))},
        {"Mat_Body_GoldRush", Rgb(0xF1B81E)},
        {"Mat_Body_Carbon", glm::vec4(1.0f),
         Draw([](float u, float v) {
             // Eight squares a side, 8 texels each at size 64. At u = 0.2, v = 0.05 the indices
             // are 1 and 0, an odd sum, so the lighter colour is used. The even count lets the
             // checks continue unbroken where the tile repeats.
             const bool weave = (static_cast<int>(u * 8.0f) + static_cast<int>(v * 8.0f)) % 2 == 0;
             return weave ? Rgb(0x2A2D33) : Rgb(0x3C4048);
         })},
        {"Mat_Body_Safari", glm::vec4(1.0f),
         Draw([](float u, float v) {
             // Irregular spots: a lattice of discs nudged by a cheap hash, so no straight rows show.
             const float cu = std::floor(u * 4.0f), cv = std::floor(v * 4.0f);
             // The shift depends on the cell alone, so all texels of a spot agree: cell (2, 3)
             // gives fmod(2.57, 1) * 0.3 = 0.171.
             const float jitter = std::fmod(cu * 0.37f + cv * 0.61f, 1.0f) * 0.3f;
             // Jitter lies in 0..0.3, which puts the spot's centre between 0.35 and 0.65 of the
             // cell's width. With a radius of sqrt(0.07), about 0.26, the disc stays inside its
             // own cell and is not cut at the border.
             const float du = u * 4.0f - cu - 0.5f - jitter + 0.15f, dv = v * 4.0f - cv - 0.5f;
             return du * du + dv * dv < 0.07f ? Rgb(0x6B4A2A) : Rgb(0xE3C98C);
         })},
        {"Mat_Body_Aurora", glm::vec4(1.0f), engine::Texture::Gradient(Rgb(0x37E2A0), Rgb(0x7A3CE0))},
    };
}

void RegisterLit(const char* name, glm::vec4 color, std::shared_ptr<engine::Texture> texture) {
    // The name serves as both library key and material name. BuildCar and BuildFlag look materials
    // up by these keys, so a rename here must be made there too.
    engine::MaterialLibrary::Register(name, std::make_shared<engine::Material>(engine::MaterialDef{
                                        .name = name, .color = color, .texture = std::move(texture)}));
}

}  // namespace

const std::vector<std::string>& BodyPaintNames() {
    // Filled on the first call and kept, because Paints() draws every texture just to reach the
    // names. The returned reference stays valid for the rest of the program.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Paint& p : Paints()) out.emplace_back(p.name);
        return out;
    }();
    return names;
}

void RegisterBodyPaints() {
    // The loop variable is a non-const reference so that each texture can be moved out; the list
    // is a temporary that dies with the loop.
    for (Paint& p : Paints()) RegisterLit(p.name, p.color, std::move(p.texture));
    // Detail and wheel meshes carry their colours per vertex: one white material each serves every model.
    RegisterLit("Mat_Car_Detail", glm::vec4(1.0f), nullptr);
    RegisterLit("Mat_Wheel", glm::vec4(1.0f), nullptr);
    // Shared by the pole and the cloth of every flag.
    RegisterLit("Mat_Flag", glm::vec4(1.0f), nullptr);
}

}  // namespace Tarvo
