// What a widget that reacts to the touch (buttons, text fields) implements.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine::ui {

/// Calls come from the UiSystem after the frame's touch is read. Positions are canvas units.
class PointerHandler : public Component {
public:
    /// Interactable here and in every enclosing CanvasGroup.
    virtual bool IsInteractable() const;
    /// The touch went down on this widget.
    virtual void OnPointerDown(glm::vec2 /*position*/) {}
    /// The touch that went down here moved on (`over`: still over this widget) or off it.
    virtual void OnPointerDrag(glm::vec2 /*position*/, bool /*over*/) {}
    /// The touch that went down here ended or was cancelled.
    virtual void OnPointerUp(glm::vec2 /*position*/) {}
    /// The touch that went down here ended over it.
    virtual void OnPointerClick() {}
    /// A touch went down somewhere else while this widget had focus.
    virtual void OnDeselect() {}
};

}  // namespace engine::ui
