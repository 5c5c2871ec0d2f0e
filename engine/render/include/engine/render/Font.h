// A font atlas built with FreeType from a TrueType file, and the layout of text lines in it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

struct FT_FaceRec_;

namespace engine {

enum class TextAlign { Left, Center, Right };

class Material;

/// One rasterisation of a font: coverage (alpha is how much of a texel the glyph covers) or a signed distance
/// field (alpha 0.5 on the outline, rising inside, an eighth of an em of spread each side), which stays sharp at
/// any magnification.
struct FontRaster {
    int pixelSize = 48;
    bool distanceField = false;
};

/// One glyph's quad from a layout, in units of the font size (1 = one em), y up, the first baseline at y 0.
struct GlyphQuad {
    glm::vec2 min;
    glm::vec2 max;
    /// Atlas coordinates (u0, v0, u1, v1) at min and max.
    glm::vec4 uv;
};

/// The glyphs of Latin-1 and Latin Extended-A (U+0020..U+017F: "ł", "Ś", "ő" …) rasterised once per FontRaster into
/// a white atlas each; characters outside them show as '?'. Text takes the smallest coverage raster at least as
/// large as it is on screen (small labels stay crisp), else the distance field (big titles keep sharp edges).
class Font {
public:
    /// A 48-pixel coverage raster and a 48-pixel distance field unless told. nullptr and the log line
    /// "Font not loaded: <path>" on failure.
    static std::shared_ptr<Font> Load(const std::string& path,
                                      std::vector<FontRaster> rasters = {{48, false}, {48, true}});
    /// The bundled font (content/fonts/DejaVuSans-Bold.ttf), loaded once; nullptr if missing.
    static std::shared_ptr<Font> Default();

    /// Rasters by size, smallest first.
    int levelCount() const { return static_cast<int>(levels_.size()); }
    /// The raster for text drawn at `pixelsPerEm` screen pixels: the smallest coverage raster at least that large,
    /// else the largest distance field, else the largest raster.
    int LevelFor(float pixelsPerEm) const;
    const std::shared_ptr<Texture>& atlas(int level = 0) const { return levels_[static_cast<std::size_t>(level)].atlas; }
    bool distanceField(int level) const { return levels_[static_cast<std::size_t>(level)].raster.distanceField; }
    /// What the glyphs of `level` draw with: nullptr for coverage; a distance field needs the shader's threshold.
    /// `growEms` (distance fields only) thickens every glyph outwards, for outlines, up to 1/8 em.
    const Material* material(int level, float growEms = 0.0f) const;
    /// Distance between baselines, ems.
    float lineHeight() const { return lineHeight_; }
    /// Baseline to the top of capitals, ems.
    float ascent() const { return ascent_; }
    /// Whether the font draws `c` itself (not as '?').
    bool HasGlyph(char32_t c) const;

    /// Lays out UTF-8 text, lines split at '\n' and aligned against x 0 (left edge, centre or right edge), with the
    /// glyph pictures of raster `level`.
    std::vector<GlyphQuad> Layout(std::string_view utf8, TextAlign align = TextAlign::Left, int level = 0) const;
    /// Width of the widest line and the height of all lines, ems.
    glm::vec2 Measure(std::string_view utf8) const;
    /// The text with line breaks put in at spaces so that no line is wider than `widthEms` where a break can
    /// help; a single word wider than that is broken between characters. Its own line breaks stay.
    std::string Wrap(std::string_view utf8, float widthEms) const;

private:
    struct Picture {
        glm::vec2 offset{0.0f};  // from the pen to the quad's bottom left, ems
        glm::vec2 size{0.0f};    // ems
        glm::vec4 uv{0.0f};
    };
    struct Level {
        FontRaster raster;
        std::shared_ptr<Texture> atlas;
        // Distance-field materials by how far they grow the glyphs, in steps of the field's 1/255.
        mutable std::vector<std::pair<int, std::shared_ptr<Material>>> materials;
        std::vector<Picture> pictures;  // indexed by code point
    };
    char32_t Drawn(char32_t c) const;
    float Advance(char32_t c) const { return advances_[Drawn(c)]; }
    float LineWidth(std::u32string_view line) const;
    static Level Rasterise(FT_FaceRec_* face, FontRaster raster);

    std::vector<float> advances_;  // ems, indexed by code point; 0 where the font has no glyph
    std::vector<Level> levels_;
    float lineHeight_ = 1.2f;
    float ascent_ = 0.75f;
};

}  // namespace engine
