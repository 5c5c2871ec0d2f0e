#include "UI/UiBuilder.h"

#include "Core/SafeArea.h"
#include "UI/PushButton.h"
#include "UI/TextShadow.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Tarvo {

namespace ui = engine::ui;
using engine::Object;
namespace Palette = UiLook::Palette;

namespace {

ui::RectTransform& Rect(Object& o) { return *o.GetComponent<ui::RectTransform>(); }

/// A flat image filling `parent`, offset by `offset`, that lets touches through.
ui::Image& Layer(Object& parent, const std::string& name, glm::vec4 color, glm::vec2 offset = glm::vec2(0.0f)) {
    Object& o = UiBuilder::Stretched(parent, name);
    Rect(o).anchoredPosition = offset;
    auto& image = o.AddComponent<ui::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

/// A lighter band across the top, `height` units tall (0: the upper half): the look's slight top-to-bottom
/// gradient on buttons, a bevel's light edge on panels.
void Sheen(Object& parent, float height = 0.0f) {
    Object& o = parent.scene().CreateObject("Sheen", &parent);
    auto& rect = o.AddComponent<ui::RectTransform>();
    rect.anchorMin = {0.0f, height > 0.0f ? 1.0f : 0.5f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, height};
    auto& image = o.AddComponent<ui::Image>();
    image.color = Palette::kSheen;
    image.raycastTarget = false;
}

}  // namespace

Object& UiBuilder::Canvas(engine::Scene& scene, const std::string& name, int sortingOrder, Object* parent) {
    ui::UiSystem::Of(scene);
    Object& o = scene.CreateObject(name, parent);
    auto& canvas = o.AddComponent<ui::Canvas>();
    canvas.referenceResolution = UiLook::kReferenceCanvas;
    canvas.matchWidthOrHeight = 1.0f;
    canvas.sortingOrder = sortingOrder;
    o.AddComponent<ui::RectTransform>();
    return o;
}

Object& UiBuilder::SafeArea(Object& parent) {
    Object& o = Stretched(parent, "SafeArea");
    o.AddComponent<Tarvo::SafeArea>();
    return o;
}

Object& UiBuilder::Widget(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size) {
    Object& o = parent.scene().CreateObject(name, &parent);
    o.AddComponent<ui::RectTransform>().Place(anchor, position, size);
    return o;
}

Object& UiBuilder::Stretched(Object& parent, const std::string& name, float inset) {
    Object& o = parent.scene().CreateObject(name, &parent);
    o.AddComponent<ui::RectTransform>().Stretch(inset);
    return o;
}

ui::Image& UiBuilder::Backdrop(Object& parent, const std::string& name, glm::vec4 color) {
    auto& image = Stretched(parent, name).AddComponent<ui::Image>();
    image.color = color;
    return image;
}

ui::Image& UiBuilder::Panel(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size, glm::vec4 color) {
    // The shadow is a sibling drawn first, so it stays put when the panel itself is moved or faded.
    Object& shadow = Widget(parent, name + "Shadow", anchor, position + glm::vec2(0.0f, -UiLook::kShadowOffset), size);
    shadow.AddComponent<ui::Image>().color = Palette::kShadow;
    shadow.GetComponent<ui::Image>()->raycastTarget = false;
    Object& o = Widget(parent, name, anchor, position, size);
    auto& body = o.AddComponent<ui::Image>();
    body.color = color;
    Sheen(o, UiLook::kSpacing * 0.5f);
    return body;
}

ui::Image& UiBuilder::Icon(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, glm::vec4 color) {
    auto& image = Widget(parent, name, anchor, position, size).AddComponent<ui::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

ui::Text& UiBuilder::Label(Object& parent, const std::string& name, const std::string& text,
                           UiLook::TextStyle style) {
    if (UiLook::IsEmphasised(style)) {
        Object& shadow = Stretched(parent, name + "Shadow");
        Rect(shadow).anchoredPosition = {UiLook::kOutlineWidth, -UiLook::kOutlineWidth * 1.5f};
        auto& shadowText = shadow.AddComponent<ui::Text>();
        shadowText.color = Palette::kOutline;
        Object& o = Stretched(parent, name);
        auto& label = o.AddComponent<ui::Text>();
        label.text = text;
        label.fontSize = UiLook::FontSize(style);
        label.color = Palette::kText;
        shadowText.text = text;
        shadowText.fontSize = label.fontSize;
        o.AddComponent<TextShadow>().m_shadow = shadowText;
        return label;
    }
    auto& label = Stretched(parent, name).AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = UiLook::FontSize(style);
    label.color = style == UiLook::TextStyle::Caption ? Palette::kTextDim : Palette::kText;
    return label;
}

ui::Text& UiBuilder::Label(Object& parent, const std::string& name, const std::string& text,
                           UiLook::TextStyle style, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Object& box = Widget(parent, name + "Box", anchor, position, size);
    return Label(box, name, text, style);
}

PushButton& UiBuilder::Button(Object& parent, const std::string& name, const std::string& caption,
                              UiLook::ButtonRole role, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    size = glm::max(size, glm::vec2(UiLook::kMinTouch));
    Object& o = Widget(parent, name, anchor, position, size);
    auto& button = o.AddComponent<PushButton>();
    // The content scales on presses and idle loops; the button's own rectangle (its touch area) stays.
    Object& content = Stretched(o, "Content");
    button.m_animationTransform = content;
    Layer(content, "Shadow", Palette::kShadow, {0.0f, -UiLook::kShadowOffset});
    Object& face = Stretched(content, "Face");
    face.AddComponent<ui::Image>().color = UiLook::ButtonColor(role);
    Sheen(face);
    Object& mask = Stretched(face, "ShineMask");
    mask.AddComponent<ui::Mask>().showMaskGraphic = false;
    // Hung from the top-left corner and twice the button's height, the highlight covers the face's height and
    // rests just left of it (at minus half its size), out of sight under the mask.
    Object& shine = Widget(mask, "Shine", {0.0f, 1.0f}, {0.0f, 0.0f}, {size.y * 0.6f, size.y * 2.0f});
    auto& shineRect = Rect(shine);
    shineRect.pivot = {0.5f, 0.5f};
    shineRect.anchoredPosition = -0.5f * shineRect.sizeDelta;
    auto& shineImage = shine.AddComponent<ui::Image>();
    shineImage.color = Palette::kShine;
    shineImage.raycastTarget = false;
    button.m_shineImage = shineImage;
    if (!caption.empty()) {
        const auto style = size.x <= UiLook::kMinTouch * 1.5f ? UiLook::TextStyle::Heading : UiLook::TextStyle::Body;
        button.m_texts.emplace_back(Label(face, "Label", caption, style));
    }
    ui::Image& veil = Layer(content, "Veil", Palette::kVeil);
    veil.object().SetActive(false);
    button.m_veil = veil.object();
    return button;
}

PushButton& UiBuilder::CloseButton(Object& parent, const std::string& name) {
    return Button(parent, name, "X", UiLook::ButtonRole::Close, {1.0f, 1.0f}, {-UiLook::kSpacing, -UiLook::kSpacing},
                  UiLook::kIconButtonSize);
}

PushButton& UiBuilder::BackButton(Object& parent, const std::string& name) {
    return Button(parent, name, "<", UiLook::ButtonRole::Secondary, {0.0f, 1.0f}, {UiLook::kMargin, -UiLook::kSpacing},
                  UiLook::kIconButtonSize);
}

ui::Image& UiBuilder::Bar(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size, glm::vec4 fill) {
    Object& track = Widget(parent, name + "Track", anchor, position, size);
    track.AddComponent<ui::Image>().color = Palette::kPanelInset;
    Object& bar = Stretched(track, name, 6.0f);
    auto& image = bar.AddComponent<ui::Image>();
    image.color = fill;
    image.fillMethod = ui::FillMethod::Horizontal;
    image.fillAmount = 0.0f;
    image.raycastTarget = false;
    return image;
}

Object& UiBuilder::PopupFrame(Object& root, const std::string& title, glm::vec2 size) {
    Backdrop(root, "Dim", Palette::kDim);
    ui::Image& panel = Panel(root, "Window", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Object& window = panel.object();
    Label(window, "Title", title, UiLook::TextStyle::Title, {0.5f, 1.0f}, {0.0f, -UiLook::kSpacing},
          {size.x - 2.0f * (UiLook::kMinTouch + UiLook::kSpacing * 2.0f), UiLook::kTitleBarHeight});
    return window;
}

Object& UiBuilder::PanelFrame(Object& root, const std::string& title) {
    Backdrop(root, "Backdrop");
    Object& safe = SafeArea(root);
    Label(safe, "Title", title, UiLook::TextStyle::Title, {0.5f, 1.0f}, {0.0f, -UiLook::kSpacing},
          {1200.0f, UiLook::kTitleBarHeight});
    return safe;
}

}  // namespace Tarvo
