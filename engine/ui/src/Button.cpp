/*
 * Tracks whether the pointer holds the button, raises onClick for clicks while it is interactable,
 * and writes the matching tint to the object's Graphic in LateUpdate.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Button::IsInteractable() const { return interactable && PointerHandler::IsInteractable(); }

void Button::OnPointerDown(glm::vec2 /*position*/) { pressed_ = true; }
void Button::OnPointerDrag(glm::vec2 /*position*/, bool over) { pressed_ = over; }
void Button::OnPointerUp(glm::vec2 /*position*/) { pressed_ = false; }

void Button::OnPointerClick() {
    if (IsInteractable()) onClick.Raise();
}

void Button::LateUpdate() {
    Graphic* target = object().GetComponent<Graphic>();
    if (target == nullptr) return;
    // Disabled outranks pressed, and the choice overwrites any other tint set earlier.
    target->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace engine::ui
