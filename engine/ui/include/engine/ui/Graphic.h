// Base of drawn widgets (images, texts): a colour, a tint from buttons, and whether touches hit it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {
class DrawList;
}

namespace engine::ui {

/// How a canvas rectangle maps to screen pixels (y up).
struct CanvasTransform {
    float scale = 1.0f;
    glm::vec2 ToPixels(glm::vec2 p) const { return p * scale; }
};

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    /// Multiplies `color`; buttons drive it for their pressed and disabled looks.
    glm::vec4 tint{1.0f};
    /// Whether touches on it reach it (and stop there).
    bool raycastTarget = true;

    /// Draws into `rect` (canvas units) with the groups' combined `alpha`.
    virtual void Draw(DrawList& list, const UiRect& rect, const CanvasTransform& canvas, float alpha) const = 0;

protected:
    glm::vec4 FinalColor(float alpha) const {
        glm::vec4 c = color * tint;
        c.a *= alpha;
        return c;
    }
};

}  // namespace engine::ui
