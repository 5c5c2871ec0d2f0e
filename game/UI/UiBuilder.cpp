/*
 * Assembles the game's widgets as trees of scene objects, each with a rect transform and, where it
 * shows something, an image or text coloured from the look's constants. Two primitives carry the
 * rest: one places a child by anchor, position and size, the other stretches it over its parent.
 * Panels, labels and icons add one graphic to such a child; buttons, bars and frames stack several
 * of them. Children are made back to front, since a later sibling draws over an earlier one, and
 * some nested parts are found again by name.
 */
#include "UI/UiBuilder.h"

#include <algorithm>

#include "Core/SafeArea.h"
#include "UI/IconPainter.h"
#include "UI/PushButton.h"
#include "UI/SpriteLibrary.h"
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


/// A raised surface: rounded, a touch lighter at the top, on a soft shadow.
void Raise(ui::Image& image, glm::vec4 color, float radius) {
    image.color = color;
    image.cornerRadius = radius;
    image.gradient = ui::GradientDirection::Vertical;
    // Only red, green and blue move toward white, because the target takes the colour's own alpha:
    // kPanel's red goes from 0.13 to about 0.25 while its alpha stays 0.97.
    image.gradientColor = glm::mix(color, glm::vec4(1.0f, 1.0f, 1.0f, color.a), UiLook::kSheen);
    image.shadowColor = Palette::kShadow;
    image.shadowOffset = {0.0f, -UiLook::kShadowOffset};
    image.shadowSoftness = UiLook::kShadowSoftness;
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
    auto& body = Widget(parent, name, anchor, position, size).AddComponent<ui::Image>();
    Raise(body, color, UiLook::kCornerRadius);
    return body;
}

ui::Image& UiBuilder::Icon(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, glm::vec4 color) {
    auto& image = Widget(parent, name, anchor, position, size).AddComponent<ui::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

ui::Image& UiBuilder::Icon(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, std::string_view sprite, glm::vec4 fallback) {
    ui::Image& image = Icon(parent, name, anchor, position, size, fallback);
    if (SpriteLibrary::Has(sprite)) {
        image.sprite = SpriteLibrary::Get(sprite);
        image.color = glm::vec4(1.0f);
        image.preserveAspect = true;
    }
    return image;
}

ui::Text& UiBuilder::Label(Object& parent, const std::string& name, const std::string& text,
                           UiLook::TextStyle style) {
    auto& label = Stretched(parent, name).AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = UiLook::FontSize(style);
    label.color = style == UiLook::TextStyle::Caption ? Palette::kTextDim : Palette::kText;
    // Texts shrink rather than spill out of their boxes (translations, large numbers); prose wraps.
    label.bestFit = true;
    // The floor is fixed from the style's size here, 52 for a title of 104. Code that changes
    // fontSize later must set this too if the floor is to follow.
    label.minFontSize = label.fontSize * 0.5f;
    label.wrap = style == UiLook::TextStyle::Body || style == UiLook::TextStyle::Caption;
    if (UiLook::IsEmphasised(style)) {
        label.outlineWidth = UiLook::kOutlineWidth;
        label.outlineColor = Palette::kOutline;
        label.shadowColor = Palette::kShadow;
        label.shadowOffset = {0.0f, -UiLook::kOutlineWidth * 1.5f};
    }
    return label;
}

ui::Text& UiBuilder::Label(Object& parent, const std::string& name, const std::string& text,
                           UiLook::TextStyle style, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    // The returned text stretches over this box, so moving or resizing the label as a whole means
    // changing the parent box, not the text's own rectangle.
    Object& box = Widget(parent, name + "Box", anchor, position, size);
    return Label(box, name, text, style);
}

PushButton& UiBuilder::Button(Object& parent, const std::string& name, const std::string& caption,
                              UiLook::ButtonRole role, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    // Each axis is raised on its own: {200, 80} becomes {200, 120}. Everything below uses the
    // raised size.
    size = glm::max(size, glm::vec2(UiLook::kMinTouch));
    Object& o = Widget(parent, name, anchor, position, size);
    auto& button = o.AddComponent<PushButton>();
    // The content scales on presses and idle loops; the button's own rectangle (its touch area) stays.
    Object& content = Stretched(o, "Content");
    button.m_animationTransform = content;
    const float radius = std::min(UiLook::kCornerRadius, size.y * 0.5f);
    Object& face = Stretched(content, "Face");
    Raise(face.AddComponent<ui::Image>(), UiLook::ButtonColor(role), radius);
    Object& mask = Stretched(face, "ShineMask");
    mask.AddComponent<ui::Mask>().showMaskGraphic = false;
    // Hung from the top-left corner and twice the button's height, the highlight covers the face's height and
    // rests just left of it (at minus half its size), out of sight under the mask.
    Object& shine = Widget(mask, "Shine", {0.0f, 1.0f}, {0.0f, 0.0f}, {size.y * 0.6f, size.y * 2.0f});
    auto& shineRect = Rect(shine);
    shineRect.pivot = {0.5f, 0.5f};
    // With a centred pivot the position means the highlight's centre: for a height of 140 it is 84
    // by 280, centred at (-42, -140) from the corner, so its right edge lies on the face's left
    // edge.
    shineRect.anchoredPosition = -0.5f * shineRect.sizeDelta;
    auto& shineImage = shine.AddComponent<ui::Image>();
    shineImage.color = Palette::kShine;
    shineImage.raycastTarget = false;
    button.m_shineImage = shineImage;
    if (!caption.empty()) {
        // Buttons up to 180 wide, such as the close and back ones, take the Heading size of 72;
        // the default width of 440 gets Body, 52, which also wraps.
        const auto style = size.x <= UiLook::kMinTouch * 1.5f ? UiLook::TextStyle::Heading : UiLook::TextStyle::Body;
        button.m_texts.emplace_back(Label(face, "Label", caption, style));
    }
    // Made after the face, so it darkens the face and caption together; it takes no touches itself
    // and stays hidden until it is activated.
    Object& veil = Stretched(content, "Veil");
    auto& veilImage = veil.AddComponent<ui::Image>();
    veilImage.color = Palette::kVeil;
    veilImage.cornerRadius = radius;
    veilImage.raycastTarget = false;
    veil.SetActive(false);
    button.m_veil = veil;
    return button;
}

ui::Image& UiBuilder::ButtonIcon(PushButton& button, std::string_view sprite) {
    // Needs a button made by Button, whose "Face" and "Label" names are looked up here; renaming
    // them there breaks this.
    Object& face = *button.m_animationTransform->Find("Face");
    const float size = Rect(button.object()).sizeDelta.y - 2.0f * UiLook::kSpacing;
    ui::Image& icon = Icon(face, "Icon", {0.0f, 0.5f}, {UiLook::kSpacing, 0.0f}, glm::vec2(size), sprite,
                           Palette::kText);
    if (Object* label = face.Find("Label")) {
        auto& rect = Rect(*label);
        // A stretched rectangle's sizeDelta is its difference from the parent. For a 440 by 140
        // button the icon is 92 wide and ends at 116; the caption becomes 116 narrower and shifts
        // by 58, so its left edge moves to 116 while the right edge stays.
        rect.sizeDelta.x = -(size + UiLook::kSpacing);
        rect.anchoredPosition.x = 0.5f * (size + UiLook::kSpacing);
    }
    button.m_icons.emplace_back(icon);
    return icon;
}

Object& UiBuilder::NotificationBadge(PushButton& button) {
    // Parented to the button itself, not to its scaled content, so the dot keeps its size during
    // presses. Its top-right corner sticks out 18 units past the button's on both axes.
    Object& badge = Icon(button.object(), "Badge", {1.0f, 1.0f}, {18.0f, 18.0f}, glm::vec2(64.0f),
                         IconPainter::kNotificationBadge, Palette::kDanger)
                        .object();
    badge.SetActive(false);
    return badge;
}

PushButton& UiBuilder::CloseButton(Object& parent, const std::string& name) {
    return Button(parent, name, "X", UiLook::ButtonRole::Close, {1.0f, 1.0f}, {-UiLook::kSpacing, -UiLook::kSpacing},
                  UiLook::kIconButtonSize);
}

PushButton& UiBuilder::BackButton(Object& parent, const std::string& name) {
    return Button(parent, name, "<", UiLook::ButtonRole::Secondary, {0.0f, 1.0f}, {UiLook::kMargin, -UiLook::kSpacing},
                  UiLook::kIconButtonSize);
}

PushButton& UiBuilder::StartButton(Object& parent, const std::string& name, const std::string& caption) {
    PushButton& button = Button(parent, name, caption, UiLook::ButtonRole::Main, {0.5f, 0.0f},
                                {0.0f, 2.0f * UiLook::kMargin}, {560.0f, 180.0f});
    // Button gave this 560 wide button a Body caption; raising only fontSize to 104 leaves the
    // floor at 26, so long captions can still shrink far. An empty caption made no text.
    if (!button.m_texts.empty()) button.m_texts.front()->fontSize = UiLook::FontSize(UiLook::TextStyle::Title);
    return button;
}

ui::Image& UiBuilder::Bar(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size, glm::vec4 fill) {
    constexpr float kInset = 6.0f;
    Object& track = Widget(parent, name + "Track", anchor, position, size);
    auto& trackImage = track.AddComponent<ui::Image>();
    trackImage.color = Palette::kPanelInset;
    trackImage.cornerRadius = size.y * 0.5f;
    Object& bar = Stretched(track, name, kInset);
    auto& image = bar.AddComponent<ui::Image>();
    image.color = fill;
    // Taking the inset off the radius keeps both curves concentric: for a height of 40 the track's
    // radius is 20 and the fill, 28 high, gets 14.
    image.cornerRadius = size.y * 0.5f - kInset;
    image.fillMethod = ui::FillMethod::Horizontal;
    image.fillAmount = 0.0f;
    image.raycastTarget = false;
    return image;
}

Object& UiBuilder::PopupFrame(Object& root, const std::string& title, glm::vec2 size) {
    Backdrop(root, "Dim", Palette::kDim);
    ui::Image& panel = Panel(root, "Window", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Object& window = panel.object();
    // The width leaves 168 units free at each side, 764 of the default 1100 for the title, so a
    // close button 120 wide and 24 from the edge does not cover it.
    Label(window, "Title", title, UiLook::TextStyle::Heading, {0.5f, 1.0f}, {0.0f, -UiLook::kSpacing},
          {size.x - 2.0f * (UiLook::kMinTouch + UiLook::kSpacing * 2.0f), UiLook::kTitleBarHeight});
    return window;
}

Object& UiBuilder::PanelFrame(Object& root, const std::string& title) {
    // Goes on the root rather than the safe area, so the colour also reaches behind notches and
    // rounded corners.
    Backdrop(root, "Backdrop");
    Object& safe = SafeArea(root);
    Label(safe, "Title", title, UiLook::TextStyle::Title, {0.5f, 1.0f}, {0.0f, -UiLook::kSpacing},
          {1200.0f, UiLook::kTitleBarHeight});
    return safe;
}

void RecordSlidePoses(const ui::RectTransform* group, std::array<glm::vec2, 2>& poses, float dx) {
    if (group == nullptr) return;
    // Call this while the group stands at its shown place, since that is what gets recorded. At x
    // 40 with dx -600 the hidden pose has x -560.
    poses[1] = group->anchoredPosition;
    poses[0] = poses[1] + glm::vec2(dx, 0.0f);
}

}  // namespace Tarvo
