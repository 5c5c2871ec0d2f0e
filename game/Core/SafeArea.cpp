/*
 * Turns the device's safe area from screen units into the 0 to 1 anchor fractions of the object's
 * rectangle, once, on waking.
 */
#include "Core/SafeArea.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo {

void SafeArea::Awake() {
    auto* rect = object().GetComponent<engine::ui::RectTransform>();
    const glm::vec2 screen(engine::Device::ScreenSize());
    if (rect == nullptr || screen.x <= 0.0f || screen.y <= 0.0f) {
        engine::Log::Debug("SafeArea: ", object().name(), " has no rectangle or the screen no size");
        return;
    }
    const engine::ScreenRect area = engine::Device::SafeArea();
    // On a 1000 x 2000 screen, an area at (0, 100) sized 1000 x 1800 gives anchors (0, 0.05) and
    // (1, 0.95).
    rect->anchorMin = glm::vec2(area.x, area.y) / screen;
    rect->anchorMax = glm::vec2(area.x + area.width, area.y + area.height) / screen;
}

}  // namespace Tarvo
