#include "engine/ui/Text.h"

#include "engine/render/DrawList.h"

namespace engine::ui {

void Text::Draw(DrawList& list, const UiRect& rect, const CanvasTransform& /*canvas*/, float alpha) const {
    const std::shared_ptr<Font> f = font ? font : Font::Default();
    const glm::vec4 c = FinalColor(alpha);
    if (!f || text.empty() || c.a <= 0.0f) return;
    const float blockHeight = f->Measure(text).y * fontSize;
    const float x = alignment == TextAlign::Left ? rect.min.x : alignment == TextAlign::Center ? rect.center().x : rect.max.x;
    // The block's top edge by the alignment; the first baseline sits one ascent below it.
    const float top = verticalAlignment == VerticalAlign::Top      ? rect.max.y
                      : verticalAlignment == VerticalAlign::Middle ? rect.center().y + blockHeight * 0.5f
                                                                   : rect.min.y + blockHeight;
    const float gap = (f->lineHeight() - f->ascent()) * 0.5f * fontSize;
    const glm::vec2 origin{x, top - f->ascent() * fontSize - gap};
    for (const GlyphQuad& q : f->Layout(text, alignment)) {
        list.AddRect(origin + q.min * fontSize, origin + q.max * fontSize, c, f->atlas().get(), q.uv);
    }
}

}  // namespace engine::ui
