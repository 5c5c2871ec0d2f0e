/*
 * Adds height to a board once, on tall screens; the first call settles it, even when the screen
 * turns out too short.
 */
#include "UI/Panels/CustomLeaderboardUI.h"

#include "engine/core/Object.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo {

void CustomLeaderboardUI::Apply() {
    if (m_applied) return;
    m_applied = true;
    auto* rect = object().GetComponent<engine::ui::RectTransform>();
    if (rect != nullptr && engine::Device::ScreenSize().y > m_tallScreenPixels) rect->sizeDelta.y += m_extraHeight;
}

}  // namespace Tarvo
