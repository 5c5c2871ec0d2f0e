/*
 * Mirrors a label onto its shadow text late in the frame, once ordinary updates have changed the
 * label.
 */
#include "UI/TextShadow.h"

#include "UI/UiLook.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Tarvo {

void TextShadow::LateUpdate() {
    engine::ui::Text* shadow = m_shadow.get();
    const auto* label = object().GetComponent<engine::ui::Text>();
    if (shadow == nullptr || label == nullptr) return;
    shadow->text = label->text;
    shadow->fontSize = label->fontSize;
    shadow->alignment = label->alignment;
    shadow->verticalAlignment = label->verticalAlignment;
    // Starts from the constant alpha each time, so a fading label does not compound the shadow's
    // fade.
    shadow->color.a = UiLook::Palette::kOutline.a * label->color.a;
    shadow->object().SetActive(label->enabled());
}

}  // namespace Tarvo
