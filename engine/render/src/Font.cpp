#include "engine/render/Font.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr char32_t kFirst = 32;
constexpr char32_t kLast = 255;
constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2;  // keeps linear filtering from bleeding neighbours in

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string ContentPath(const std::string& relative) {
    if (const char* dir = std::getenv("TARVO_CONTENT_DIR")) return std::string(dir) + "/" + relative;
    const std::string local = "content/" + relative;
    if (std::filesystem::exists(local)) return local;
    return std::string(TARVO_SOURCE_CONTENT_DIR) + "/" + relative;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        Log::Warning("Font not loaded: ", path);
        if (library != nullptr) FT_Done_FreeType(library);
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    font->glyphs_.resize(kLast + 1);
    const float em = static_cast<float>(pixelSize);
    font->lineHeight_ = static_cast<float>(face->size->metrics.height) / 64.0f / em;
    font->ascent_ = static_cast<float>(face->size->metrics.ascender) / 64.0f / em;

    // Shelf packing: glyphs left to right in rows as tall as the tallest glyph of the row.
    struct Placed {
        char32_t code;
        int x, y, w, h;
        std::vector<std::uint8_t> coverage;
    };
    std::vector<Placed> placed;
    int penX = kPadding;
    int penY = kPadding;
    int rowHeight = 0;
    for (char32_t c = kFirst; c <= kLast; ++c) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        const int w = static_cast<int>(g->bitmap.width);
        const int h = static_cast<int>(g->bitmap.rows);
        if (penX + w + kPadding > kAtlasWidth) {
            penX = kPadding;
            penY += rowHeight + kPadding;
            rowHeight = 0;
        }
        Placed p{c, penX, penY, w, h, {}};
        for (int row = 0; row < h; ++row) {
            const std::uint8_t* src = g->bitmap.buffer + row * g->bitmap.pitch;
            p.coverage.insert(p.coverage.end(), src, src + w);
        }
        Glyph& glyph = font->glyphs_[c];
        glyph.advance = static_cast<float>(g->advance.x) / 64.0f / em;
        glyph.offset = {static_cast<float>(g->bitmap_left) / em, static_cast<float>(g->bitmap_top - h) / em};
        glyph.size = {static_cast<float>(w) / em, static_cast<float>(h) / em};
        placed.push_back(std::move(p));
        penX += w + kPadding;
        rowHeight = std::max(rowHeight, h);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    int height = 64;
    while (height < penY + rowHeight + kPadding) height *= 2;
    ImageRgba image{kAtlasWidth, height, std::vector<std::uint8_t>(static_cast<std::size_t>(kAtlasWidth * height) * 4, 255)};
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 0;
    for (const Placed& p : placed) {
        for (int row = 0; row < p.h; ++row) {
            for (int col = 0; col < p.w; ++col) {
                // The bitmap's first row is the glyph's top; the atlas keeps image rows top down and v runs up
                // from the last row, so a glyph's top row sits at its largest v.
                const auto at = (static_cast<std::size_t>(p.y + row) * kAtlasWidth + static_cast<std::size_t>(p.x + col)) * 4;
                image.pixels[at + 3] = p.coverage[static_cast<std::size_t>(row * p.w + col)];
            }
        }
        const float fw = static_cast<float>(kAtlasWidth);
        const float fh = static_cast<float>(height);
        font->glyphs_[p.code].uv = {static_cast<float>(p.x) / fw, 1.0f - static_cast<float>(p.y + p.h) / fh,
                                    static_cast<float>(p.x + p.w) / fw, 1.0f - static_cast<float>(p.y) / fh};
    }
    font->atlas_ = std::make_shared<Texture>(std::move(image), TextureFilter::Linear, TextureWrap::Clamp);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static const std::shared_ptr<Font> font = Load(ContentPath("fonts/DejaVuSans-Bold.ttf"));
    return font;
}

const Font::Glyph& Font::GlyphFor(char32_t c) const {
    if (c >= glyphs_.size() || (glyphs_[c].advance == 0.0f && c != U' ')) return glyphs_[U'?'];
    return glyphs_[c];
}

float Font::LineWidth(std::u32string_view line) const {
    float w = 0.0f;
    for (char32_t c : line) w += GlyphFor(c).advance;
    return w;
}

std::vector<GlyphQuad> Font::Layout(std::string_view utf8, TextAlign align) const {
    std::vector<GlyphQuad> quads;
    const std::u32string text = DecodeUtf8(utf8);
    std::size_t start = 0;
    float baseline = 0.0f;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        const std::u32string_view line(text.data() + start, end - start);
        const float width = LineWidth(line);
        float pen = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? -width * 0.5f : -width;
        for (char32_t c : line) {
            const Glyph& g = GlyphFor(c);
            if (g.size.x > 0.0f) {
                const glm::vec2 min{pen + g.offset.x, baseline + g.offset.y};
                quads.push_back({min, min + g.size, g.uv});
            }
            pen += g.advance;
        }
        baseline -= lineHeight_;
        start = end + 1;
    }
    return quads;
}

glm::vec2 Font::Measure(std::string_view utf8) const {
    const std::u32string text = DecodeUtf8(utf8);
    float widest = 0.0f;
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        widest = std::max(widest, LineWidth(std::u32string_view(text.data() + start, end - start)));
        ++lines;
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * lineHeight_};
}

}  // namespace engine
