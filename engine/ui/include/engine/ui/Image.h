// A picture or a flat colour filling its rectangle, optionally only partly (bars, radial timers).
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class FillMethod { None, Horizontal, Radial360 };

class Image : public Graphic {
public:
    /// A flat colour without a texture.
    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    /// 0..1: Horizontal fills from the left edge; Radial360 sweeps clockwise from the top.
    float fillAmount = 1.0f;

    void Draw(DrawList& list, const UiRect& rect, const CanvasTransform& canvas, float alpha) const override;

private:
    void DrawRadial(DrawList& list, glm::vec2 min, glm::vec2 max, glm::vec4 c) const;
};

}  // namespace engine::ui
