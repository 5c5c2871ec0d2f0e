// A picture or a flat colour filling its rectangle: rounded or nine-sliced, graded, shadowed, partly filled.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

struct SlicedQuad;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class GradientDirection { None, Vertical, Horizontal };

class Image : public Graphic {
public:
    /// A flat colour without a texture.
    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    /// 0..1: Horizontal fills from the left edge, Vertical from the bottom; Radial360 sweeps clockwise from the top
    /// (and ignores borders and corners).
    float fillAmount = 1.0f;
    /// Fits the sprite's own shape inside the rectangle, centred, instead of stretching it.
    bool preserveAspect = false;
    /// Nine-slice borders of the sprite in texture pixels (left, bottom, right, top): corners keep their size,
    /// edges stretch one way and the middle both. All 0 stretches the whole sprite.
    glm::vec4 border{0.0f};
    /// Canvas units per border pixel of the sprite.
    float borderScale = 1.0f;
    /// Rounded corners of an untextured image, canvas units, with an anti-aliased edge.
    float cornerRadius = 0.0f;
    /// Blends `color` (at the bottom, or the left) into `gradientColor` (at the top, or the right).
    GradientDirection gradient = GradientDirection::None;
    glm::vec4 gradientColor{1.0f};
    /// A soft shadow drawn under the image, in the image's shape; alpha 0 draws none.
    glm::vec4 shadowColor{0.0f};
    /// Canvas units from the image to its shadow (down is negative y).
    glm::vec2 shadowOffset{0.0f, -10.0f};
    /// Canvas units over which the shadow's edge fades out, and the roundness of its corners.
    float shadowSoftness = 16.0f;

    void Draw(DrawList& list, const UiRect& rect, const CanvasTransform& canvas, float alpha) const override;

    /// The rectangle the picture fills within `rect`: `rect` itself unless the aspect is kept.
    UiRect Fitted(const UiRect& rect) const;

private:
    void DrawShadow(DrawList& list, const UiRect& rect, float alpha) const;
    SlicedQuad Shape(const UiRect& area, float alpha) const;
    void DrawRadial(DrawList& list, const SlicedQuad& quad) const;
};

}  // namespace engine::ui
