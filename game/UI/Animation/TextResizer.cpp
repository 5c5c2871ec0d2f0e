/*
 * Gives the listed texts one of two font sizes, by the viewport's aspect ratio at the time of the
 * call.
 */
#include "UI/Animation/TextResizer.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo {

void TextResizer::Resize() {
    const glm::vec2 screen(engine::ui::UiSystem::Of(scene()).viewport());
    // 4:3 is 1.33, so small; 16:9 is 1.78, so big. A zero height gives big without dividing.
    const float size = screen.y > 0.0f && screen.x / screen.y < 1.5f ? smallSize : bigSize;
    for (const auto& text : texts) {
        if (text) text->fontSize = size;
    }
}

}  // namespace Tarvo
