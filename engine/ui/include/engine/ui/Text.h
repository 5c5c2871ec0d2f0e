// A label on the canvas, laid out from the bundled font's atlas: wrapped, shrunk to fit, outlined, shadowed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class VerticalAlign { Top, Middle, Bottom };

/// Does not catch touches by default. The layout is worked out again only when the text, its settings or its
/// rectangle's size change.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    /// The bundled font when unset.
    std::shared_ptr<Font> font;
    /// Canvas units per em.
    float fontSize = 48.0f;
    TextAlign alignment = TextAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    /// Breaks lines at spaces to keep within the rectangle's width.
    bool wrap = false;
    /// Shrinks the size (not below `minFontSize`) until the text fits the rectangle; never grows it.
    bool bestFit = false;
    /// Canvas units per em.
    float minFontSize = 12.0f;
    /// An outline around every glyph, canvas units wide (up to 1/8 of the size on large text); 0 draws none.
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// A hard drop shadow, offset in canvas units (down is negative y); alpha 0 draws none.
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset{4.0f, -4.0f};

    void Draw(DrawList& list, const UiRect& rect, const CanvasTransform& canvas, float alpha) const override;

    /// Canvas units per em the text is drawn at in `rect`: `fontSize`, or less when best fit shrinks it.
    float FittedSize(const UiRect& rect) const;
    /// The text as drawn in `rect`, with the line breaks wrapping put in.
    std::string Lines(const UiRect& rect) const;

private:
    struct Shaped {
        std::string text;
        glm::vec2 rectSize{-1.0f};
        const Font* font = nullptr;
        float fontSize = 0.0f, minFontSize = 0.0f;
        bool wrap = false, bestFit = false;
        TextAlign alignment = TextAlign::Center;
        int level = -1;
        // Results.
        float size = 0.0f;
        std::string lines;
        std::vector<GlyphQuad> quads;  // ems, first baseline at 0
        float blockHeight = 0.0f;      // ems
    };
    const Shaped& Shape(const Font& f, glm::vec2 rectSize, int level) const;
    void Fit(const Font& f, glm::vec2 rectSize, Shaped& s) const;
    mutable Shaped shaped_;
};

}  // namespace engine::ui
