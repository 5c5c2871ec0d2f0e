// The root of a screen: a 1920×1080 reference canvas scaled to the window.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine::ui {

/// Scale = window / reference, blended in log space between width (match 0) and height (match 1). We match
/// height (1): a landscape phone shows the full 1080 units up; wider screens get more canvas width
/// (2340×1080 at 19.5:9) and a 4:3 tablet gets less (1440×1080), so wide layouts anchor to the edges.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 1.0f;
    /// Higher draws later (on top) and is hit first.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit for a viewport in pixels.
    float ScaleFactor(glm::vec2 viewport) const;
    /// Canvas units across and up.
    glm::vec2 Size(glm::vec2 viewport) const { return viewport / ScaleFactor(viewport); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
