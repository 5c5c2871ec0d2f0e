// UiLook: the one look of the game's screens: palette by role, type sizes, shapes, spacing and touch targets.
#pragma once

#include <glm/glm.hpp>

namespace Tarvo::UiLook {

// Canvas units of the 1920×1080 reference canvas, which matches the screen's height: a 20:9 phone gets a wider
// canvas (2400×1080), so screens anchor to its edges and keep their content inside the safe area.
inline constexpr glm::vec2 kReferenceCanvas{1920.0f, 1080.0f};

/// Colours by role, RGBA 0..1. One warm accent marks the main action of a screen; the calm blue is every
/// secondary action; red only closes or warns.
namespace Palette {
inline constexpr glm::vec4 kBackdrop{0.06f, 0.09f, 0.18f, 1.0f};
inline constexpr glm::vec4 kPanel{0.13f, 0.18f, 0.32f, 0.97f};
inline constexpr glm::vec4 kPanelInset{0.09f, 0.13f, 0.25f, 1.0f};
inline constexpr glm::vec4 kAccent{0.99f, 0.58f, 0.12f, 1.0f};
inline constexpr glm::vec4 kSecondary{0.22f, 0.55f, 0.93f, 1.0f};
inline constexpr glm::vec4 kDanger{0.90f, 0.24f, 0.24f, 1.0f};
inline constexpr glm::vec4 kSuccess{0.30f, 0.82f, 0.42f, 1.0f};
inline constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTextDim{0.70f, 0.76f, 0.90f, 1.0f};
inline constexpr glm::vec4 kCoin{1.0f, 0.82f, 0.22f, 1.0f};
/// The skip ticket's teal, as its icon paints it.
inline constexpr glm::vec4 kTicket{0.133f, 0.722f, 0.788f, 1.0f};
/// Drop shadows under panels and buttons, and the outline of titles and numbers.
inline constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.35f};
inline constexpr glm::vec4 kOutline{0.04f, 0.06f, 0.14f, 1.0f};
/// Over a button that cannot be pressed now.
inline constexpr glm::vec4 kVeil{0.0f, 0.0f, 0.0f, 0.55f};
/// Behind a popup: dims the panel and catches its touches.
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
/// The moving highlight of a shining button.
inline constexpr glm::vec4 kShine{1.0f, 1.0f, 1.0f, 0.35f};
}  // namespace Palette

/// The bold face of the game in four sizes, canvas units per em.
enum class TextStyle { Title, Heading, Body, Number, Caption };
float FontSize(TextStyle style);
/// Titles, headings and numbers carry an outline (or a shadow) so they read over a race.
bool IsEmphasised(TextStyle style);

// Shapes and spacing, canvas units.
inline constexpr float kCornerRadius = 28.0f;
inline constexpr float kShadowOffset = 10.0f;
inline constexpr float kShadowSoftness = 18.0f;
/// How much lighter (toward white) the top of a panel or button is than its bottom: the look's slight gradient.
inline constexpr float kSheen = 0.14f;
inline constexpr float kOutlineWidth = 4.0f;
inline constexpr float kSpacing = 24.0f;
inline constexpr float kMargin = 48.0f;
/// No touch target is smaller.
inline constexpr float kMinTouch = 120.0f;
inline constexpr glm::vec2 kButtonSize{440.0f, 140.0f};
inline constexpr glm::vec2 kIconButtonSize{kMinTouch, kMinTouch};
inline constexpr glm::vec2 kPopupSize{1100.0f, 720.0f};
inline constexpr float kTitleBarHeight = 150.0f;

/// A button's face colour by what it does.
enum class ButtonRole { Main, Secondary, Close };
glm::vec4 ButtonColor(ButtonRole role);

}  // namespace Tarvo::UiLook
