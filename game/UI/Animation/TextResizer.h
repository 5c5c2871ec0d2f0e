// TextResizer: picks one of two text sizes by the screen's shape.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace Tarvo {

/// Canvas units per em.
class TextResizer : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Text>> texts;
    float smallSize = 40.0f;
    float bigSize = 52.0f;

    /// smallSize when the screen's width / height is below 1.5 (tablets), else bigSize.
    void Resize();
};

}  // namespace Tarvo
