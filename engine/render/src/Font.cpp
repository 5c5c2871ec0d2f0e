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
constexpr char32_t kLast = 0x17F;  // the end of Latin Extended-A
constexpr int kPadding = 2;        // keeps linear filtering from bleeding neighbours in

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

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string ContentPath(const std::string& relative) {
    if (const char* dir = std::getenv("TARVO_CONTENT_DIR")) return std::string(dir) + "/" + relative;
    const std::string local = "content/" + relative;
    if (std::filesystem::exists(local)) return local;
    return std::string(TARVO_SOURCE_CONTENT_DIR) + "/" + relative;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, std::vector<int> pixelSizes) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::sort(pixelSizes.begin(), pixelSizes.end());
    std::erase_if(pixelSizes, [](int size) { return size <= 0; });
    if (pixelSizes.empty() || FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        Log::Warning("Font not loaded: ", path);
        if (library != nullptr) FT_Done_FreeType(library);
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    for (int size : pixelSizes) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) continue;
        if (font->levels_.empty()) {
            // Metrics and advances from the smallest raster, so every raster lays text out the same way.
            const float em = static_cast<float>(size);
            font->lineHeight_ = static_cast<float>(face->size->metrics.height) / 64.0f / em;
            font->ascent_ = static_cast<float>(face->size->metrics.ascender) / 64.0f / em;
            font->advances_.assign(kLast + 1, 0.0f);
            for (char32_t c = kFirst; c <= kLast; ++c) {
                if (FT_Get_Char_Index(face, c) == 0 || FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) continue;
                font->advances_[c] = static_cast<float>(face->glyph->advance.x) / 64.0f / em;
            }
        }
        font->levels_.push_back(Rasterise(face, size));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (font->levels_.empty()) {
        Log::Warning("Font not loaded: ", path);
        return nullptr;
    }
    return font;
}

Font::Level Font::Rasterise(FT_FaceRec_* face, int pixelSize) {
    Level level;
    level.pixelSize = pixelSize;
    level.pictures.resize(kLast + 1);
    const float em = static_cast<float>(pixelSize);
    int atlasWidth = 1024;
    while (atlasWidth < pixelSize * 20) atlasWidth *= 2;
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
        if (FT_Get_Char_Index(face, c) == 0 || FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        const int w = static_cast<int>(g->bitmap.width);
        const int h = static_cast<int>(g->bitmap.rows);
        if (penX + w + kPadding > atlasWidth) {
            penX = kPadding;
            penY += rowHeight + kPadding;
            rowHeight = 0;
        }
        Placed p{c, penX, penY, w, h, {}};
        for (int row = 0; row < h; ++row) {
            const std::uint8_t* src = g->bitmap.buffer + row * g->bitmap.pitch;
            p.coverage.insert(p.coverage.end(), src, src + w);
        }
        Picture& picture = level.pictures[c];
        picture.offset = {static_cast<float>(g->bitmap_left) / em, static_cast<float>(g->bitmap_top - h) / em};
        picture.size = {static_cast<float>(w) / em, static_cast<float>(h) / em};
        placed.push_back(std::move(p));
        penX += w + kPadding;
        rowHeight = std::max(rowHeight, h);
    }
    int height = 64;
    while (height < penY + rowHeight + kPadding) height *= 2;
    const auto width = static_cast<std::size_t>(atlasWidth);
    ImageRgba image{atlasWidth, height, std::vector<std::uint8_t>(width * static_cast<std::size_t>(height) * 4, 255)};
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 0;
    for (const Placed& p : placed) {
        for (int row = 0; row < p.h; ++row) {
            for (int col = 0; col < p.w; ++col) {
                // The bitmap's first row is the glyph's top; the atlas keeps image rows top down and v runs up
                // from the last row, so a glyph's top row sits at its largest v.
                const auto at = (static_cast<std::size_t>(p.y + row) * width + static_cast<std::size_t>(p.x + col)) * 4;
                image.pixels[at + 3] = p.coverage[static_cast<std::size_t>(row * p.w + col)];
            }
        }
        const float fw = static_cast<float>(atlasWidth);
        const float fh = static_cast<float>(height);
        level.pictures[p.code].uv = {static_cast<float>(p.x) / fw, 1.0f - static_cast<float>(p.y + p.h) / fh,
                                     static_cast<float>(p.x + p.w) / fw, 1.0f - static_cast<float>(p.y) / fh};
    }
    level.atlas = std::make_shared<Texture>(std::move(image), TextureFilter::Linear, TextureWrap::Clamp);
    return level;
}

std::shared_ptr<Font> Font::Default() {
    static const std::shared_ptr<Font> font = Load(ContentPath("fonts/DejaVuSans-Bold.ttf"));
    return font;
}

int Font::LevelFor(float pixelsPerEm) const {
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        if (static_cast<float>(levels_[i].pixelSize) >= pixelsPerEm) return static_cast<int>(i);
    }
    return levelCount() - 1;
}

bool Font::HasGlyph(char32_t c) const { return c == U' ' || (c < advances_.size() && advances_[c] > 0.0f); }

char32_t Font::Drawn(char32_t c) const { return HasGlyph(c) ? c : U'?'; }

float Font::LineWidth(std::u32string_view line) const {
    float w = 0.0f;
    for (char32_t c : line) w += Advance(c);
    return w;
}

std::vector<GlyphQuad> Font::Layout(std::string_view utf8, TextAlign align, int level) const {
    std::vector<GlyphQuad> quads;
    const std::u32string text = DecodeUtf8(utf8);
    const Level& raster = levels_[static_cast<std::size_t>(std::clamp(level, 0, levelCount() - 1))];
    quads.reserve(text.size());
    std::size_t start = 0;
    float baseline = 0.0f;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        const std::u32string_view line(text.data() + start, end - start);
        const float width = LineWidth(line);
        float pen = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? -width * 0.5f : -width;
        for (char32_t c : line) {
            const Picture& g = raster.pictures[Drawn(c)];
            if (g.size.x > 0.0f) {
                const glm::vec2 min{pen + g.offset.x, baseline + g.offset.y};
                quads.push_back({min, min + g.size, g.uv});
            }
            pen += Advance(c);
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

std::string Font::Wrap(std::string_view utf8, float widthEms) const {
    const std::u32string text = DecodeUtf8(utf8);
    std::string out;
    float lineWidth = 0.0f;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == U'\n') {
            out.push_back('\n');
            lineWidth = 0.0f;
            ++i;
            continue;
        }
        // The next word and the spaces before it.
        std::size_t wordStart = i;
        while (wordStart < text.size() && text[wordStart] == U' ') ++wordStart;
        std::size_t wordEnd = wordStart;
        while (wordEnd < text.size() && text[wordEnd] != U' ' && text[wordEnd] != U'\n') ++wordEnd;
        const std::u32string_view spaces(text.data() + i, wordStart - i);
        const std::u32string_view word(text.data() + wordStart, wordEnd - wordStart);
        const float spaceWidth = LineWidth(spaces);
        const float wordWidth = LineWidth(word);
        if (lineWidth > 0.0f && lineWidth + spaceWidth + wordWidth > widthEms) {
            out.push_back('\n');  // the spaces at the break go
            lineWidth = 0.0f;
        } else {
            for (char32_t c : spaces) AppendUtf8(out, c);
            lineWidth += spaceWidth;
        }
        for (char32_t c : word) {
            const float w = Advance(c);
            if (lineWidth > 0.0f && lineWidth + w > widthEms && wordWidth > widthEms) {
                out.push_back('\n');
                lineWidth = 0.0f;
            }
            AppendUtf8(out, c);
            lineWidth += w;
        }
        i = wordEnd;
    }
    return out;
}

}  // namespace engine
