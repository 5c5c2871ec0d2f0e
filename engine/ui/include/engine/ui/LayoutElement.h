// What a child tells the layout group arranging it: leave me out, or the sizes I want.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine::ui {

/// Sizes are canvas units per axis (x width, y height); a negative value is unset. A row or column that controls
/// its children's size along its axis gives each its minimum (unset: 0), grows them towards their preferred sizes
/// (unset: the minimum) as room allows, and shares what is left by the flexible weights (unset: 0). A child
/// without an enabled element counts as minimum 0, preferred 0 and flexible 1, so such children share equally. A
/// group that leaves sizes alone uses the preferred size where one is set, else the child's own size.
class LayoutElement : public Component {
public:
    /// Not arranged by the group and taking no room (a badge pinned over a row of buttons).
    bool ignoreLayout = false;
    glm::vec2 minSize{-1.0f};
    glm::vec2 preferredSize{-1.0f};
    /// Relative weights of the spare room; 0 takes none.
    glm::vec2 flexibleSize{-1.0f};
};

}  // namespace engine::ui
