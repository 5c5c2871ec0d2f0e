// A font atlas built with FreeType from a TrueType file, and the layout of text lines in it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

/// One glyph's quad from a layout, in units of the font size (1 = one em), y up, the first baseline at y 0.
struct GlyphQuad {
    glm::vec2 min;
    glm::vec2 max;
    /// Atlas coordinates (u0, v0, u1, v1) at min and max.
    glm::vec4 uv;
};

/// Latin-1 glyphs rasterised once at `pixelSize` into a white atlas whose alpha is the coverage; characters
/// outside it show as '?'.
class Font {
public:
    /// nullptr and the log line "Font not loaded: <path>" on failure.
    static std::shared_ptr<Font> Load(const std::string& path, int pixelSize = 48);
    /// The bundled font (content/fonts/DejaVuSans-Bold.ttf), loaded once; nullptr if missing.
    static std::shared_ptr<Font> Default();

    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    /// Distance between baselines, ems.
    float lineHeight() const { return lineHeight_; }
    /// Baseline to the top of capitals, ems.
    float ascent() const { return ascent_; }

    /// Lays out UTF-8 text, lines split at '\n' and aligned against x 0 (left edge, centre or right edge).
    std::vector<GlyphQuad> Layout(std::string_view utf8, TextAlign align = TextAlign::Left) const;
    /// Width of the widest line and the height of all lines, ems.
    glm::vec2 Measure(std::string_view utf8) const;

private:
    struct Glyph {
        glm::vec2 offset{0.0f};  // from the pen to the quad's bottom left, ems
        glm::vec2 size{0.0f};    // ems
        glm::vec4 uv{0.0f};
        float advance = 0.0f;    // ems
    };
    const Glyph& GlyphFor(char32_t c) const;
    float LineWidth(std::u32string_view line) const;

    std::vector<Glyph> glyphs_;  // indexed by code point, 0..255
    std::shared_ptr<Texture> atlas_;
    float lineHeight_ = 1.2f;
    float ascent_ = 0.75f;
};

}  // namespace engine
