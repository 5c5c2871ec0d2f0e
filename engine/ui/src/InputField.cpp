/*
 * Edits one line of UTF-8 text. Focus subscribes to typed text and keys, Insert and Backspace
 * change the stored string and announce it, and EndEdit drops the subscriptions and reports the
 * result. LateUpdate shows the text, with a caret while focused, and toggles the placeholder.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
// Counts lead bytes, so a two-byte é is one character.
int CodePoints(const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(c); }));
}
}  // namespace

bool InputField::IsInteractable() const { return interactable && PointerHandler::IsInteractable(); }

void InputField::SetText(std::string text) {
    text_.clear();
    // Going through Insert applies the line-break and length rules to set text too.
    Insert(text);
}

void InputField::Focus() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    typing_ = Application::onTextInput.Join([this](const std::string& typed) { Insert(typed); });
    keys_ = Application::onKey.Join([this](ShellKey key) {
        if (key == ShellKey::Backspace) Backspace();
        if (key == ShellKey::Enter || key == ShellKey::Escape) EndEdit();
    });
    Application::SetTextInput(true);
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before onEndEdit is raised, so a listener may focus the field again.
    focused_ = false;
    typing_.Reset();
    keys_.Reset();
    Application::SetTextInput(false);
    onEndEdit.Raise(text_);
}

void InputField::Insert(const std::string& utf8) {
    std::string accepted;
    int count = CodePoints(text_);
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t end = i + 1;
        while (end < utf8.size() && IsContinuation(utf8[end])) ++end;
        const bool lineBreak = utf8[i] == '\n' || utf8[i] == '\r';
        // Whole characters past the limit are dropped: with 4 of 5 used, typing ab keeps a.
        if (!lineBreak && (characterLimit <= 0 || count < characterLimit)) {
            accepted.append(utf8, i, end - i);
            ++count;
        }
        i = end;
    }
    if (accepted.empty()) return;
    text_ += accepted;
    onValueChanged.Raise(text_);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    // Steps back over continuation bytes so that a multi-byte character goes in one piece.
    std::size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(text_[end])) --end;
    text_.erase(end);
    onValueChanged.Raise(text_);
}

void InputField::OnPointerClick() { Focus(); }

void InputField::LateUpdate() {
    if (Text* shown = textComponent.get()) shown->text = focused_ ? text_ + "|" : text_;
    if (Text* hint = placeholder.get()) hint->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine::ui
