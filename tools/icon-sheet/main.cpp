// tarvo-icons --out PNG [--columns N]: every sprite of the sprite library (generic icons, item icons, nation
// flags, in the order the library holds them) on button-coloured tiles, drawn offscreen from the shipped content.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Core/GameBoot.h"
#include "UI/SpriteLibrary.h"
#include "engine/platform/Window.h"
#include "engine/render/ImageRgba.h"

namespace {

// Parses the options, loads the game content, opens a small offscreen window for a GL context, and
// has the sprite library make its sprites in one timed call. Each sprite's image is then blended
// on the CPU into one RGBA sheet, filled row by row in the order of the library's names, and saved
// as a PNG. Exit status 2 means bad usage, 1 a failed step.
constexpr int kTile = Tarvo::SpriteLibrary::kIconSize + 16;

/// `icon` over a rounded-looking tile: a vertical blue gradient, like the shop's item buttons.
void PlaceTile(engine::ImageRgba& sheet, const engine::ImageRgba& icon, int column, int row) {
    const int x0 = column * kTile, y0 = row * kTile;
    for (int y = 0; y < kTile - 4; ++y) {
        for (int x = 0; x < kTile - 4; ++x) {
            // Cells are kTile apart but only kTile - 4 is painted, so the 2 px offset leaves a 2
            // px border of background on each side.
            std::uint8_t* px = &sheet.pixels[(static_cast<std::size_t>(y0 + y + 2) * static_cast<std::size_t>(sheet.width) +
                                              static_cast<std::size_t>(x0 + x + 2)) * 4];
            const float t = static_cast<float>(y) / static_cast<float>(kTile);
            float rgb[3] = {70.0f - 30.0f * t, 110.0f - 40.0f * t, 190.0f - 50.0f * t};
            // The icon starts 6 px into the tile, 8 px into the cell with the border; kTile adds
            // 16 to the icon size, so a full-size icon sits centred.
            const int ix = x - 6, iy = y - 6;
            if (ix >= 0 && iy >= 0 && ix < icon.width && iy < icon.height) {
                const std::uint8_t* ip = &icon.pixels[(static_cast<std::size_t>(iy) * static_cast<std::size_t>(icon.width) +
                                                       static_cast<std::size_t>(ix)) * 4];
                const float a = static_cast<float>(ip[3]) / 255.0f;
                // Straight alpha blend: alpha 0 keeps the gradient, 255 replaces it with the
                // icon's colour.
                for (int k = 0; k < 3; ++k) rgb[k] = rgb[k] * (1.0f - a) + static_cast<float>(ip[k]) * a;
            }
            for (int k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>(rgb[k]);
            px[3] = 255;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    int columns = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--columns" && i + 1 < argc) columns = std::max(1, std::atoi(argv[++i]));
        else out.clear(), i = argc;
    }
    // An unknown argument or an option without its value also ends here, because the loop clears
    // the path and stops.
    if (out.empty()) {
        std::fprintf(stderr, "usage: tarvo-icons --out PNG [--columns N]\n");
        return 2;
    }
    Tarvo::GameBoot::Content content;
    if (const auto loaded = Tarvo::GameBoot::LoadContent(content); !loaded.ok()) {
        std::fprintf(stderr, "tarvo-icons: %s\n", loaded.error.c_str());
        return 1;
    }
    engine::Window window;
    if (!window.Open({.width = 64, .height = 64, .resizable = false, .vsync = false, .offscreen = true})) {
        std::fprintf(stderr, "tarvo-icons: no offscreen GL context\n");
        return 1;
    }
    Tarvo::SpriteLibrary::SetCacheFolder({});  // drawn afresh, never from a kept copy
    const auto start = std::chrono::steady_clock::now();
    Tarvo::SpriteLibrary::MakePending(std::chrono::hours(1));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto names = Tarvo::SpriteLibrary::Names();
    // Rounds up so a partial last row gets its place: 23 sprites in 10 columns give (23 + 9) / 10
    // = 3 rows.
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    engine::ImageRgba sheet{columns * kTile, rows * kTile, {}};
    // Opaque white, which stays visible in the borders and in unused cells of the last row.
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height) * 4, 255);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const engine::Sprite sprite = Tarvo::SpriteLibrary::Get(names[i]);
        PlaceTile(sheet, sprite.texture->image(), static_cast<int>(i) % columns, static_cast<int>(i) / columns);
    }
    if (!sheet.SavePng(out)) return 1;
    std::printf("Saved %s: %zu sprites, made in %.0f ms.\n", out.c_str(), names.size(), ms);
    return 0;
}
