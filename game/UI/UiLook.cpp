/*
 * Looks up a text style's size and whether it is outlined, and a button role's face colour.
 */
#include "UI/UiLook.h"

namespace Tarvo::UiLook {

float FontSize(TextStyle style) {
    switch (style) {
        case TextStyle::Title: return 104.0f;
        case TextStyle::Heading: return 72.0f;
        case TextStyle::Body: return 52.0f;
        case TextStyle::Number: return 64.0f;
        case TextStyle::Caption: return 40.0f;
    }
    // Reached only by a value outside the enumeration, which then gets the same size as Body.
    return 52.0f;
}

bool IsEmphasised(TextStyle style) {
    return style == TextStyle::Title || style == TextStyle::Heading || style == TextStyle::Number;
}

glm::vec4 ButtonColor(ButtonRole role) {
    switch (role) {
        case ButtonRole::Main: return Palette::kAccent;
        case ButtonRole::Secondary: return Palette::kSecondary;
        case ButtonRole::Close: return Palette::kDanger;
    }
    return Palette::kSecondary;
}

}  // namespace Tarvo::UiLook
