/*
 * Decides whether a handler may react: one enabled CanvasGroup that is not interactable, on its
 * object or an ancestor, blocks it.
 */
#include "engine/ui/PointerHandler.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool PointerHandler::IsInteractable() const {
    for (const Object* o = &object(); o != nullptr; o = o->parent()) {
        if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    }
    return true;
}

}  // namespace engine::ui
