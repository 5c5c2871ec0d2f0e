// A button: clicks when a touch that went down on it is released over it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Graphic;

/// Tints the Graphic on its object: pressed while the touch is down over it, disabled when not interactable.
class Button : public PointerHandler {
public:
    bool interactable = true;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Raised on each click.
    Event<> onClick;

    bool IsInteractable() const override;
    bool pressed() const { return pressed_; }

    void OnPointerDown(glm::vec2 position) override;
    void OnPointerDrag(glm::vec2 position, bool over) override;
    void OnPointerUp(glm::vec2 position) override;
    void OnPointerClick() override;

protected:
    void LateUpdate() override;

private:
    bool pressed_ = false;
};

}  // namespace engine::ui
