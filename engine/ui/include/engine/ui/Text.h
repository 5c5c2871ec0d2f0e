// A label on the canvas, laid out from the bundled font's atlas.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class VerticalAlign { Top, Middle, Bottom };

/// Does not catch touches by default.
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

    void Draw(DrawList& list, const UiRect& rect, const CanvasTransform& canvas, float alpha) const override;
};

}  // namespace engine::ui
