/*
 * Derives the canvas scale from the viewport size and registers the canvas while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/render/ComponentRegistry.h"

namespace engine::ui {

float Canvas::ScaleFactor(glm::vec2 viewport) const {
    const float byWidth = std::log2(viewport.x / referenceResolution.x);
    const float byHeight = std::log2(viewport.y / referenceResolution.y);
    // Mixing logarithms averages ratios evenly: 2 and 0.5 at match 0.5 give 1, not 1.25.
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

void Canvas::OnEnable() { ComponentRegistry<Canvas>::Add(this); }
void Canvas::OnDisable() { ComponentRegistry<Canvas>::Remove(this); }

}  // namespace engine::ui
