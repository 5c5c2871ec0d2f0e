/*
 * Records the requested visibility and switches the object's active state to match.
 */
#include "UI/AUITopCanvas.h"

#include "engine/core/Object.h"

namespace Tarvo {

void AUITopCanvas::SetVisible(bool visible) {
    m_visible = visible;
    object().SetActive(visible);
}

}  // namespace Tarvo
