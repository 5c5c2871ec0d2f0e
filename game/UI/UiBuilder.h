// UiBuilder: builds the game's widgets in the one look: canvases, panels, labels, buttons, bars, popups' frames.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/glm.hpp>

#include "UI/UiLook.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Scene;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Tarvo {

class PushButton;

/// Every screen of the game is built from these, so the look lives in UiLook and here alone. Positions and
/// sizes are canvas units; `anchor` is a fraction of the parent (0,0 bottom left) and of the widget alike: the
/// widget's own point at that fraction sits `position` away from the parent's (anchor (1,1): its top-right
/// corner; (0.5,0.5): its centre).
class UiBuilder {
public:
    /// A root canvas on the 1920×1080 reference matching height; higher `sortingOrder` draws on top.
    static engine::Object& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder = 0,
                                  engine::Object* parent = nullptr);
    /// A child that fills `parent` within the device's safe area (notches, rounded corners).
    static engine::Object& SafeArea(engine::Object& parent);

    /// The widget's rect transform (every widget the builder makes has one).
    static engine::ui::RectTransform& Rect(engine::Object& widget) {
        return *widget.GetComponent<engine::ui::RectTransform>();
    }
    /// An empty widget.
    static engine::Object& Widget(engine::Object& parent, const std::string& name, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size);
    /// An empty widget filling `parent`, inset by `inset` on each side.
    static engine::Object& Stretched(engine::Object& parent, const std::string& name, float inset = 0.0f);

    /// A flat colour filling `parent`; it catches the touches that reach it.
    static engine::ui::Image& Backdrop(engine::Object& parent, const std::string& name,
                                       glm::vec4 color = UiLook::Palette::kBackdrop);
    /// A raised panel: rounded, a slight gradient lighter at the top, on a soft shadow.
    static engine::ui::Image& Panel(engine::Object& parent, const std::string& name, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size, glm::vec4 color = UiLook::Palette::kPanel);
    /// A flat colour.
    static engine::ui::Image& Icon(engine::Object& parent, const std::string& name, glm::vec2 anchor,
                                   glm::vec2 position, glm::vec2 size, glm::vec4 color);
    /// The sprite library's picture `sprite`, its shape kept; `fallback`'s flat colour while the library does
    /// not hold it (sandbox scenes and tests without the content).
    static engine::ui::Image& Icon(engine::Object& parent, const std::string& name, glm::vec2 anchor,
                                   glm::vec2 position, glm::vec2 size, std::string_view sprite, glm::vec4 fallback);

    /// A label filling `parent`'s rectangle, shrunk to fit it; prose wraps, titles and numbers are outlined.
    static engine::ui::Text& Label(engine::Object& parent, const std::string& name, const std::string& text,
                                   UiLook::TextStyle style = UiLook::TextStyle::Body);
    /// A label in its own rectangle.
    static engine::ui::Text& Label(engine::Object& parent, const std::string& name, const std::string& text,
                                   UiLook::TextStyle style, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

    /// A button of at least the touch-target size: rounded face in the role's colour, caption, shine under a
    /// mask and the veil, all in the content that the press and idle animations scale.
    static PushButton& Button(engine::Object& parent, const std::string& name, const std::string& caption,
                              UiLook::ButtonRole role, glm::vec2 anchor, glm::vec2 position,
                              glm::vec2 size = UiLook::kButtonSize);
    /// Puts the sprite library's `sprite` at the left of the button's face, moves the caption right of it, and
    /// lists it among the button's icons.
    static engine::ui::Image& ButtonIcon(PushButton& button, std::string_view sprite);
    /// The red dot on a button that has something to do, over its top-right corner; hidden until shown.
    static engine::Object& NotificationBadge(PushButton& button);
    /// The red close cross in the top-right corner of `parent`.
    static PushButton& CloseButton(engine::Object& parent, const std::string& name = "CloseButton");
    /// The back arrow in the top-left corner of `parent`.
    static PushButton& BackButton(engine::Object& parent, const std::string& name = "BackButton");
    /// The screen's big call to go: a main button at the bottom centre of `parent` with a title-size caption.
    static PushButton& StartButton(engine::Object& parent, const std::string& name, const std::string& caption);

    /// A horizontal bar: a track and a fill image (returned) whose fillAmount is the value.
    static engine::ui::Image& Bar(engine::Object& parent, const std::string& name, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size, glm::vec4 fill = UiLook::Palette::kSuccess);

    /// A popup's frame under `root` (the popup's object): a dim backdrop catching every touch beneath, a centred
    /// panel ("Window") with `title` as its heading; returns the panel.
    static engine::Object& PopupFrame(engine::Object& root, const std::string& title,
                                      glm::vec2 size = UiLook::kPopupSize);
    /// A panel's frame under `root`: the backdrop and `title` across the top of the safe area; returns the
    /// safe area.
    static engine::Object& PanelFrame(engine::Object& root, const std::string& title);
};

/// Notes where `group` stands as poses[1] (shown) and `dx` canvas units to its side as poses[0] (hidden), for
/// a slide in; nothing without the group.
void RecordSlidePoses(const engine::ui::RectTransform* group, std::array<glm::vec2, 2>& poses, float dx);

/// The authored object itself, or a component's object; nullptr when it was never built or is gone.
template <class T>
engine::Object* ObjectOf(const engine::Ref<T>& widget) {
    T* target = widget.get();
    if constexpr (std::is_same_v<T, engine::Object>) {
        return target;
    } else {
        return target != nullptr ? &target->object() : nullptr;
    }
}

/// Shows or hides the widget's object; nothing when it was never built or is gone.
template <class T>
void SetActive(const engine::Ref<T>& widget, bool active) {
    if (engine::Object* o = ObjectOf(widget)) o->SetActive(active);
}

/// The widget's object's own active flag (a click catcher up: clicks are blocked); false when it is gone.
template <class T>
bool ActiveSelf(const engine::Ref<T>& widget) {
    const engine::Object* o = ObjectOf(widget);
    return o != nullptr && o->activeSelf();
}

}  // namespace Tarvo
