// Base of drawn widgets (images, texts): a colour, a tint from buttons, and whether touches hit it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {
class DrawList;
}

namespace engine::ui {

/// What a graphic knows of where it lands: geometry is written in canvas units and the UiSystem moves it onto the
/// screen (canvas scale, and each object's scale and rotation about its pivot).
struct CanvasTransform {
    /// Screen pixels per canvas unit at this widget (the larger of its two axes): for detail such as edge softness.
    float scale = 1.0f;
};

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    /// Multiplies `color`; buttons drive it for their pressed and disabled looks.
    glm::vec4 tint{1.0f};
    /// Whether touches on it reach it (and stop there).
    bool raycastTarget = true;

    /// Draws into `rect` (canvas units, in the widget's own unturned frame) with the groups' combined `alpha`.
    virtual void Draw(DrawList& list, const UiRect& rect, const CanvasTransform& canvas, float alpha) const = 0;

protected:
    glm::vec4 FinalColor(float alpha) const {
        glm::vec4 c = color * tint;
        c.a *= alpha;
        return c;
    }
};

}  // namespace engine::ui
