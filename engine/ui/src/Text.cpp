#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/DrawList.h"

namespace engine::ui {

namespace {

// Best fit searches sizes down to a twentieth of a canvas unit.
constexpr int kFitSteps = 10;

std::shared_ptr<Font> FontOf(const std::shared_ptr<Font>& chosen) { return chosen ? chosen : Font::Default(); }

}  // namespace

void Text::Fit(const Font& f, glm::vec2 rectSize, Shaped& s) const {
    auto linesAt = [&](float size) { return wrap && size > 0.0f ? f.Wrap(text, rectSize.x / size) : text; };
    auto fits = [&](float size, const std::string& lines) {
        const glm::vec2 block = f.Measure(lines) * size;
        return block.x <= rectSize.x + 1e-3f && block.y <= rectSize.y + 1e-3f;
    };
    s.size = fontSize;
    s.lines = linesAt(fontSize);
    if (!bestFit || fits(fontSize, s.lines)) return;
    // The largest size that fits, by halving the interval; the smallest allowed when nothing does.
    float lo = std::min(minFontSize, fontSize);
    float hi = fontSize;
    s.size = lo;
    s.lines = linesAt(lo);
    for (int i = 0; i < kFitSteps; ++i) {
        const float mid = (lo + hi) * 0.5f;
        std::string lines = linesAt(mid);
        if (fits(mid, lines)) {
            lo = mid;
            s.size = mid;
            s.lines = std::move(lines);
        } else {
            hi = mid;
        }
    }
}

const Text::Shaped& Text::Shape(const Font& f, glm::vec2 rectSize, int level) const {
    Shaped& s = shaped_;
    if (s.text == text && s.rectSize == rectSize && s.font == &f && s.fontSize == fontSize &&
        s.minFontSize == minFontSize && s.wrap == wrap && s.bestFit == bestFit && s.alignment == alignment &&
        s.level == level) {
        return s;
    }
    s.text = text;
    s.rectSize = rectSize;
    s.font = &f;
    s.fontSize = fontSize;
    s.minFontSize = minFontSize;
    s.wrap = wrap;
    s.bestFit = bestFit;
    s.alignment = alignment;
    s.level = level;
    Fit(f, rectSize, s);
    s.quads = f.Layout(s.lines, alignment, level);
    s.blockHeight = f.Measure(s.lines).y;
    return s;
}

float Text::FittedSize(const UiRect& rect) const {
    const std::shared_ptr<Font> f = FontOf(font);
    return f ? Shape(*f, rect.size(), std::max(0, shaped_.level)).size : fontSize;
}

std::string Text::Lines(const UiRect& rect) const {
    const std::shared_ptr<Font> f = FontOf(font);
    return f ? Shape(*f, rect.size(), std::max(0, shaped_.level)).lines : text;
}

void Text::Draw(DrawList& list, const UiRect& rect, const CanvasTransform& canvas, float alpha) const {
    const std::shared_ptr<Font> f = FontOf(font);
    const glm::vec4 c = FinalColor(alpha);
    if (!f || text.empty() || c.a <= 0.0f) return;
    // The raster is picked for the size on screen: shrinking changes it, so pick from the fitted size.
    int level = f->LevelFor(Shape(*f, rect.size(), std::max(0, shaped_.level)).size * canvas.scale);
    const Shaped& s = Shape(*f, rect.size(), level);
    const float size = s.size;
    const float x = alignment == TextAlign::Left ? rect.min.x : alignment == TextAlign::Center ? rect.center().x : rect.max.x;
    // The block's top edge by the alignment; the first baseline sits one ascent below it.
    const float block = s.blockHeight * size;
    const float top = verticalAlignment == VerticalAlign::Top      ? rect.max.y
                      : verticalAlignment == VerticalAlign::Middle ? rect.center().y + block * 0.5f
                                                                   : rect.min.y + block;
    const float gap = (f->lineHeight() - f->ascent()) * 0.5f * size;
    const glm::vec2 origin{x, top - f->ascent() * size - gap};
    const Texture* atlas = f->atlas(level).get();
    auto emit = [&](glm::vec2 at, glm::vec4 colour, const Material* material) {
        for (const GlyphQuad& q : s.quads) {
            list.AddRect(at + q.min * size, at + q.max * size, colour, atlas, q.uv, material);
        }
    };
    auto faded = [&](glm::vec4 colour) {
        colour.a *= alpha * tint.a;
        return colour;
    };
    const Material* fill = f->material(level);
    const bool outlined = outlineWidth > 0.0f && outlineColor.a > 0.0f;
    if (f->distanceField(level)) {
        // The field grows the glyphs into their outline: one more pass, round at every corner.
        const Material* grown = outlined ? f->material(level, outlineWidth / size) : fill;
        if (shadowColor.a > 0.0f) emit(origin + shadowOffset, faded(shadowColor), grown);
        if (outlined) emit(origin, faded(outlineColor), grown);
        emit(origin, c, fill);
        return;
    }
    if (shadowColor.a > 0.0f) emit(origin + shadowOffset, faded(shadowColor), fill);
    if (outlined) {
        // Copies pushed out all round; more of them once the outline is wide enough on screen to show gaps.
        const int copies = outlineWidth * canvas.scale > 2.5f ? 16 : 8;
        for (int i = 0; i < copies; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(copies);
            emit(origin + glm::vec2(std::cos(a), std::sin(a)) * outlineWidth, faded(outlineColor), fill);
        }
    }
    emit(origin, c, fill);
}

}  // namespace engine::ui
