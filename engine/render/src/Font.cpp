/*
 * Loads a typeface with FreeType and turns it into glyph atlases, one level for each raster size,
 * with text measured in ems. Load reads the metrics once and has Rasterise build each level's
 * glyph places and its atlas, whose pixels are drawn later. LevelFor picks a level for a size on
 * screen, and Layout and material take that level. Layout, Measure and Wrap all decode UTF-8 to
 * code points and add up the same advances, so their widths agree whichever level is drawn.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "DistanceField.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace engine {

namespace {

constexpr char32_t kFirst = 32;
constexpr char32_t kLast = 0x17F;  // the end of Latin Extended-A
constexpr int kPadding = 2;        // keeps linear filtering from bleeding neighbours in

/// Texels of distance a distance field holds on each side of the edge: an eighth of an em, the widest outline.
int SpreadOf(const FontRaster& raster) { return std::max(2, raster.pixelSize / 8); }

// A byte that cannot start a sequence, or a sequence cut off by the end of the text, becomes one
// '?' and decoding resumes at the next byte.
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
        // The mask leaves the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes.
        // C3 A9 gives 3, then 3 × 64 + 0x29 = 0xE9.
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

// The environment variable wins without a check that the file exists; next comes `content` under
// the working directory, and last the directory fixed at build time.
std::string ContentPath(const std::string& relative) {
    if (const char* dir = std::getenv("TARVO_CONTENT_DIR")) return std::string(dir) + "/" + relative;
    const std::string local = "content/" + relative;
    if (std::filesystem::exists(local)) return local;
    return std::string(TARVO_SOURCE_CONTENT_DIR) + "/" + relative;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, std::vector<FontRaster> rasters) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Ascending order is relied on twice: the first level made supplies the metrics, and LevelFor
    // stops at the first raster that is large enough.
    std::stable_sort(rasters.begin(), rasters.end(),
                     [](const FontRaster& a, const FontRaster& b) { return a.pixelSize < b.pixelSize; });
    // The pixel size is the divisor that turns pixels into ems, so it has to be above zero.
    std::erase_if(rasters, [](const FontRaster& r) { return r.pixelSize <= 0; });
    if (rasters.empty() || FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        Log::Warning("Font not loaded: ", path);
        if (library != nullptr) FT_Done_FreeType(library);
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    for (const FontRaster& raster : rasters) {
        // A size the face cannot take is skipped; the load fails only if no level is left.
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(raster.pixelSize)) != 0) continue;
        if (font->levels_.empty()) {
            // Metrics and advances from the smallest raster, so every raster lays text out the same way.
            const float em = static_cast<float>(raster.pixelSize);
            // FreeType gives these in 64ths of a pixel: at 48 pixels an em, 1536 is 24 pixels, or
            // 0.5 em.
            font->lineHeight_ = static_cast<float>(face->size->metrics.height) / 64.0f / em;
            font->ascent_ = static_cast<float>(face->size->metrics.ascender) / 64.0f / em;
            // Indexed by code point. Entries left at 0 mark characters the font lacks, which is
            // how HasGlyph tells them.
            font->advances_.assign(kLast + 1, 0.0f);
            for (char32_t c = kFirst; c <= kLast; ++c) {
                if (FT_Get_Char_Index(face, c) == 0 || FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) continue;
                font->advances_[c] = static_cast<float>(face->glyph->advance.x) / 64.0f / em;
            }
        }
        // Rasterise renders at the size the face is set to, so this has to follow
        // FT_Set_Pixel_Sizes for the same raster.
        font->levels_.push_back(Rasterise(face, raster));
    }
    // The levels hold their own copies of the coverage, so the atlases can still be drawn after
    // the face is gone.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (font->levels_.empty()) {
        Log::Warning("Font not loaded: ", path);
        return nullptr;
    }
    return font;
}

Font::Level Font::Rasterise(FT_FaceRec_* face, FontRaster raster) {
    Level level;
    level.raster = raster;
    // The same length as the advances, so a character that passes HasGlyph is a valid index here
    // too.
    level.pictures.resize(kLast + 1);
    const float em = static_cast<float>(raster.pixelSize);
    struct Placed {
        char32_t code;
        int x = 0, y = 0, w = 0, h = 0;
        int left = 0, top = 0;  // pixels from the pen to the bitmap's top left, y up
        std::vector<std::uint8_t> alpha;
    };
    // FreeType renders one glyph at a time into its slot, so the coverage is copied out first.
    std::vector<Placed> placed;
    for (char32_t c = kFirst; c <= kLast; ++c) {
        if (FT_Get_Char_Index(face, c) == 0 || FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        // Glyphs without ink, such as the space, take no room in the atlas; Layout only moves the
        // pen for them.
        if (g->bitmap.width == 0 || g->bitmap.rows == 0) continue;
        Placed p{c, 0, 0, static_cast<int>(g->bitmap.width), static_cast<int>(g->bitmap.rows), g->bitmap_left,
                 g->bitmap_top, {}};
        for (int row = 0; row < p.h; ++row) {
            // Rows in FreeType's bitmap are `pitch` bytes apart, which can be more than the width.
            // The copy is packed tight, so from here on the width serves as the pitch.
            const std::uint8_t* src = g->bitmap.buffer + row * g->bitmap.pitch;
            p.alpha.insert(p.alpha.end(), src, src + p.w);
        }
        placed.push_back(std::move(p));
    }
    if (raster.distanceField) {
        // Made here from the coverage (FreeType's own SDF renderer takes hundreds of times as long), the glyphs
        // shared among a few threads: start-up waits for it.
        const int spread = SpreadOf(raster);
        // The box grows by the spread on each side while the outline keeps its place from the pen.
        // At 48 pixels the spread is 6, so a 20 × 30 glyph becomes 32 × 42 and a `left` of 2
        // becomes −4.
        auto fieldOf = [spread](Placed& p) {
            const DistanceField field = DistanceField::FromCoverage(p.alpha.data(), p.w, p.h, p.w, spread);
            p.alpha = field.values;
            p.w = field.width;
            p.h = field.height;
            p.left -= spread;
            p.top += spread;
        };
        // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
        const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
        std::vector<std::thread> threads;
        for (std::size_t t = 1; t < workers; ++t) {
            threads.emplace_back([&, t] {
                // Thread t takes glyphs t, t + workers and so on, and the calling thread takes the
                // share from 0. No glyph is touched by two threads, so no lock is needed.
                for (std::size_t i = t; i < placed.size(); i += workers) fieldOf(placed[i]);
            });
        }
        for (std::size_t i = 0; i < placed.size(); i += workers) fieldOf(placed[i]);
        // Packing reads the sizes that the threads change, so all of them must be done first.
        for (std::thread& t : threads) t.join();
    }
    // Shelf packing: glyphs left to right in rows as tall as the tallest glyph of the row.
    int atlasWidth = 1024;
    while (atlasWidth < raster.pixelSize * 20) atlasWidth *= 2;
    int penX = kPadding;
    int penY = kPadding;
    int rowHeight = 0;
    for (Placed& p : placed) {
        if (penX + p.w + kPadding > atlasWidth) {
            penX = kPadding;
            penY += rowHeight + kPadding;
            rowHeight = 0;
        }
        p.x = penX;
        p.y = penY;
        Picture& picture = level.pictures[p.code];
        // The box's bottom left corner from the pen, y up. With 48 pixels an em, a top of 36 and a
        // height of 48 put the bottom at −0.25 em, below the baseline.
        picture.offset = {static_cast<float>(p.left) / em, static_cast<float>(p.top - p.h) / em};
        picture.size = {static_cast<float>(p.w) / em, static_cast<float>(p.h) / em};
        penX += p.w + kPadding;
        rowHeight = std::max(rowHeight, p.h);
    }
    int height = 64;
    while (height < penY + rowHeight + kPadding) height *= 2;
    for (const Placed& p : placed) {
        const float fw = static_cast<float>(atlasWidth);
        const float fh = static_cast<float>(height);
        // Left, bottom, right, top. In an atlas 512 high, a glyph at row 2 and 30 tall runs from v
        // = 1 − 32/512 = 0.9375 up to 1 − 2/512.
        level.pictures[p.code].uv = {static_cast<float>(p.x) / fw, 1.0f - static_cast<float>(p.y + p.h) / fh,
                                     static_cast<float>(p.x + p.w) / fw, 1.0f - static_cast<float>(p.y) / fh};
    }
    // The atlas (3 MB of RGBA at 48 pixels) is only composed when it is first drawn or read: layout needs the
    // glyphs' places alone, and a headless run never draws.
    auto glyphs = std::make_shared<const std::vector<Placed>>(std::move(placed));
    // The atlas may be drawn more than once, so the function keeps the coverage alive; the shared
    // pointer makes copies of the function cheap. Size and places must stay those the texture
    // coordinates were worked out from.
    auto compose = [glyphs, atlasWidth, height] {
        const auto width = static_cast<std::size_t>(atlasWidth);
        ImageRgba image{atlasWidth, height,
                        std::vector<std::uint8_t>(width * static_cast<std::size_t>(height) * 4, 255)};
        // The colour stays white even where nothing is drawn, so filtering at a glyph's rim blends
        // in no dark fringe.
        for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 0;
        for (const Placed& p : *glyphs) {
            for (int row = 0; row < p.h; ++row) {
                for (int col = 0; col < p.w; ++col) {
                    // The bitmap's first row is the glyph's top; the atlas keeps image rows top down and v runs
                    // up from the last row, so a glyph's top row sits at its largest v.
                    const auto at =
                        (static_cast<std::size_t>(p.y + row) * width + static_cast<std::size_t>(p.x + col)) * 4;
                    image.pixels[at + 3] = p.alpha[static_cast<std::size_t>(row * p.w + col)];
                }
            }
        }
        return image;
    };
    level.atlas = Texture::Deferred(atlasWidth, height, std::move(compose), TextureFilter::Linear, TextureWrap::Clamp);
    level.atlas->KeepOnlyAlpha();  // the glyphs are white: the driver needs their coverage alone
    return level;
}

// Loaded at the first call and kept for the life of the program. A failed load is kept as well, so
// later calls return nullptr without another try.
std::shared_ptr<Font> Font::Default() {
    static const std::shared_ptr<Font> font = Load(ContentPath("fonts/DejaVuSans-Bold.ttf"));
    return font;
}

// `level` must be a valid index. Coverage levels need no special material and give nullptr. The
// result belongs to the level, so it lives no longer than the font.
const Material* Font::material(int level, float growEms) const {
    const Level& l = levels_[static_cast<std::size_t>(level)];
    if (!l.raster.distanceField) return nullptr;
    // The field falls 128 / spread steps of 255 a texel.
    const float spread = static_cast<float>(SpreadOf(l.raster));
    // Stopping one texel short of the spread keeps the threshold below above 0, the value of the
    // empty atlas background.
    const float texels = std::clamp(growEms * static_cast<float>(l.raster.pixelSize), 0.0f, spread - 1.0f);
    const int step = static_cast<int>(std::lround(texels * 128.0f / spread));
    // Growths that round to the same step share one material, which lets DrawList keep such text
    // in one command.
    for (const auto& [grown, m] : l.materials) {
        if (grown == step) return m.get();
    }
    auto m = std::make_shared<Material>(MaterialDef{
        .name = "Distance field text", .shading = Shading::Unlit, .blend = BlendMode::Transparent, .fog = false});
    // The field value on which the grown outline lies, scaled to 0..1. At 48 pixels, growing by
    // 0.0625 em is 3 texels or 64 steps, giving 64 / 255; no growth gives 128 / 255.
    m->SetFloat("_DistanceField", (128.0f - static_cast<float>(step)) / 255.0f);
    l.materials.emplace_back(step, m);
    return m.get();
}

// The smallest coverage raster that need not be magnified, otherwise a distance field, otherwise
// the largest raster. With coverage at 16 and 32 and a field at 48, 20 pixels an em takes the 32
// and 60 takes the field.
int Font::LevelFor(float pixelsPerEm) const {
    int field = -1;
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        const FontRaster& r = levels_[i].raster;
        if (r.distanceField) field = static_cast<int>(i);
        else if (static_cast<float>(r.pixelSize) >= pixelsPerEm) return static_cast<int>(i);
    }
    return field >= 0 ? field : levelCount() - 1;
}

// The space counts as present whatever the font holds, so it is never drawn as '?'.
bool Font::HasGlyph(char32_t c) const { return c == U' ' || (c < advances_.size() && advances_[c] > 0.0f); }

char32_t Font::Drawn(char32_t c) const { return HasGlyph(c) ? c : U'?'; }

float Font::LineWidth(std::u32string_view line) const {
    float w = 0.0f;
    for (char32_t c : line) w += Advance(c);
    return w;
}

// Quads are in ems, with the first baseline at y = 0 and later lines below it. Alignment is about
// x = 0: centred lines straddle it and right-aligned ones end there.
std::vector<GlyphQuad> Font::Layout(std::string_view utf8, TextAlign align, int level) const {
    std::vector<GlyphQuad> quads;
    const std::u32string text = DecodeUtf8(utf8);
    const Level& raster = levels_[static_cast<std::size_t>(std::clamp(level, 0, levelCount() - 1))];
    quads.reserve(text.size());
    std::size_t start = 0;
    float baseline = 0.0f;
    // `<=` lets an empty text, or the end after a last newline, count as a line; Measure splits in
    // the same way.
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

// An empty text is still one line high, and "a\n" is two.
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

// Fills lines greedily and returns the text with newlines put in. Newlines already there are kept
// and start the width afresh.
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
        // At a width of 10, a line at 7 followed by a 0.3 space and a 3 word reaches 10.3 and
        // breaks. An empty line never breaks here, so a wide word leaves no blank line before it.
        if (lineWidth > 0.0f && lineWidth + spaceWidth + wordWidth > widthEms) {
            out.push_back('\n');  // the spaces at the break go
            lineWidth = 0.0f;
        } else {
            for (char32_t c : spaces) AppendUtf8(out, c);
            lineWidth += spaceWidth;
        }
        for (char32_t c : word) {
            const float w = Advance(c);
            // Only a word too wide for a whole line is split between characters. Each line takes
            // at least one character, even if that alone is too wide.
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
