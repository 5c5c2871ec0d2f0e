// Clips the widgets below it to its rectangle.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Nested masks clip to the intersection. The mask's own graphic (if any) still draws when showMaskGraphic.
/// Touches outside the rectangle do not reach the clipped widgets.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine::ui
