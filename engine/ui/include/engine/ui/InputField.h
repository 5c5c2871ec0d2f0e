// A one-line text entry: a touch focuses it, typed text and backspace edit it, Enter ends the edit.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

namespace engine::ui {


/// Shows its text in `textComponent` (with a caret while focused) or, when empty, the `placeholder` text.
class InputField : public PointerHandler {
public:
    bool interactable = true;
    /// Characters (UTF-8 code points); 0 for no limit.
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    Event<const std::string&> onValueChanged;
    /// Raised when editing ends (Enter, or a touch elsewhere).
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    bool focused() const { return focused_; }
    void Focus();
    void EndEdit();
    /// Typed text: line breaks are dropped, the limit is kept.
    void Insert(const std::string& utf8);
    /// Removes the last code point.
    void Backspace();

    bool IsInteractable() const override;
    void OnPointerClick() override;
    void OnDeselect() override { EndEdit(); }

protected:
    void LateUpdate() override;
    void OnDisable() override { EndEdit(); }

private:
    std::string text_;
    bool focused_ = false;
    Subscription typing_;
    Subscription keys_;
};

}  // namespace engine::ui
