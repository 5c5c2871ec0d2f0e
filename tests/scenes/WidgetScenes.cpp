// The engine's widgets on show: turned and scaled buttons, rounded and shadowed panels, fills, texts, particles.
#include <string>

#include "SandboxScenes.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/TextCase.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiTweens.h"

namespace sandbox {

namespace {

using engine::Object;
using engine::Scene;
using engine::Tweens;
namespace ui = engine::ui;

// Colours are red, green, blue and alpha from 0 to 1. Each base colour and its Light partner serve
// as the bottom and top of one gradient; the ink is for outlines and plain text.
constexpr glm::vec4 kInk{0.06f, 0.08f, 0.16f, 1.0f};
constexpr glm::vec4 kOrange{1.0f, 0.58f, 0.12f, 1.0f};
constexpr glm::vec4 kOrangeLight{1.0f, 0.78f, 0.30f, 1.0f};
constexpr glm::vec4 kBlue{0.22f, 0.52f, 0.98f, 1.0f};
constexpr glm::vec4 kBlueLight{0.45f, 0.75f, 1.0f, 1.0f};

// Gives an object its background: one image with a vertical gradient, rounded corners and a soft
// shadow. Whole panels, buttons, the badge and the cards all pass through here, so a change to the
// shadow shows on every one of them.
ui::Image& Panel(Object& o, glm::vec4 bottom, glm::vec4 top, float radius) {
    auto& image = o.AddComponent<ui::Image>();
    image.color = bottom;
    image.gradientColor = top;
    image.gradient = ui::GradientDirection::Vertical;
    image.cornerRadius = radius;
    image.shadowColor = {0.0f, 0.0f, 0.0f, 0.45f};
    // The y axis points up, so the negative offset drops the shadow below the shape.
    image.shadowOffset = {0.0f, -12.0f};
    image.shadowSoftness = 18.0f;
    return image;
}

// Adds a label and dresses it with an ink outline and a shadow. The text is returned so that a
// caller can still change it, as the headings do with their colour.
ui::Text& Title(Scene& scene, Object& parent, const std::string& text, float size) {
    ui::Text& t = Label(scene, parent, text, size);
    // Outline and shadow grow with the font, so small and large titles keep the same look: size 64
    // gets an outline of 3.84 and a shadow 4.48 lower, size 110 gets 6.6 and 7.7.
    t.outlineWidth = size * 0.06f;
    t.outlineColor = kInk;
    t.shadowColor = {0.0f, 0.0f, 0.0f, 0.5f};
    t.shadowOffset = {0.0f, -size * 0.07f};
    return t;
}

// Only the look of a button: a panel with a title on it, and no click handling. It sets a size but
// no position, because the column it is placed in does that.
Object& Button(Scene& scene, Object& parent, const char* name, const std::string& caption, glm::vec4 bottom,
               glm::vec4 top) {
    Object& b = Widget(scene, name, parent);
    // The pointer is used unchecked here and throughout these builders, so Widget has to return an
    // object that already has a RectTransform.
    b.GetComponent<ui::RectTransform>()->sizeDelta = {440.0f, 130.0f};
    Panel(b, bottom, top, 36.0f);
    Title(scene, b, caption, 64.0f);
    return b;
}

void AddButtons(Scene& scene, Object& canvas) {
    Object& panel = Widget(scene, "Buttons", canvas);
    panel.GetComponent<ui::RectTransform>()->Place({0.0f, 0.5f}, {60.0f, -20.0f}, {560.0f, 900.0f});
    Panel(panel, {0.80f, 0.85f, 0.95f, 1.0f}, {0.97f, 0.98f, 1.0f, 1.0f}, 44.0f);
    auto& column = panel.AddComponent<ui::VerticalLayoutGroup>();
    // The sides take 60 each, which leaves 560 - 120 = 440, the width of a button. Downwards, the
    // heading's 110, four buttons of 130, four gaps of 34 and 80 of padding make 846 of the
    // panel's 900.
    column.padding = {60.0f, 60.0f, 40.0f, 40.0f};
    column.spacing = 34.0f;
    column.childAlignment = {0.5f, 1.0f};
    Object& heading = Widget(scene, "Heading", panel);
    heading.GetComponent<ui::RectTransform>()->sizeDelta = {440.0f, 110.0f};
    // The capitals are made with Polish rules rather than typed, so the heading also exercises the
    // culture-aware conversion. The colour is set on the text that Title returns.
    Title(scene, heading, engine::ToUpper("przyciski", engine::Culture{"pl_PL", ""}), 84.0f).color = kOrangeLight;
    Button(scene, panel, "Play", "PLAY", kOrange, kOrangeLight);
    Object& pulse = Button(scene, panel, "Pulse", "PULSE", kBlue, kBlueLight);
    // Endless, and Yoyo plays every second loop backwards: 0.6 s up, 0.6 s down. Without it the
    // button would snap back to its normal size after each growth.
    Tweens::Scale(pulse.transform(), 1.1f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
    Object& tilted = Button(scene, panel, "Tilted", "TILTED", kBlue, kBlueLight);
    tilted.transform().SetLocalEulerAngles({0.0f, 0.0f, 6.0f});
    Object& flip = Button(scene, panel, "Flip", "FLIP", kOrange, kOrangeLight);
    // A full turn ends facing the way it began, so this loop can restart without Yoyo and without
    // a visible jump.
    Tweens::Rotate(flip.transform(), {0.0f, 360.0f, 0.0f}, 2.5f).SetLoops(-1).SetEase(engine::Ease::InOutQuad);
    // A badge pinned over the column, left out of its layout.
    Object& badge = Widget(scene, "Badge", panel);
    badge.GetComponent<ui::RectTransform>()->Place({1.0f, 1.0f}, {-10.0f, -10.0f}, {170.0f, 74.0f});
    // Without this the column would stack the badge under the last button and override the corner
    // position given above.
    badge.AddComponent<ui::LayoutElement>().ignoreLayout = true;
    badge.transform().SetLocalEulerAngles({0.0f, 0.0f, -14.0f});
    // The radius is half of the height of 74, which makes the ends fully round.
    Panel(badge, {0.85f, 0.15f, 0.2f, 1.0f}, {1.0f, 0.35f, 0.35f, 1.0f}, 37.0f);
    Title(scene, badge, "NEW", 46.0f);
    // A punch swings around the starting scale and settles back on it, so the endless repeats join
    // up.
    Tweens::PunchScale(badge.transform(), glm::vec3(0.25f), 0.8f, 6, 0.6f).SetLoops(-1);
}

void AddBars(Scene& scene, Object& canvas) {
    Object& panel = Widget(scene, "Bars", canvas);
    panel.GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 40.0f}, {620.0f, 560.0f});
    // The alpha of 0.92 lets a little of the backdrop through.
    Panel(panel, {0.10f, 0.13f, 0.25f, 0.92f}, {0.20f, 0.26f, 0.45f, 0.92f}, 40.0f);
    Object& caption = Widget(scene, "Caption", panel);
    caption.GetComponent<ui::RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -70.0f}, {560.0f, 80.0f});
    Title(scene, caption, "1,250", 110.0f).color = {1.0f, 0.86f, 0.25f, 1.0f};
    // Builds a dark well with a green fill inside it and returns the fill, the part the callers
    // animate. Positions are measured from the panel's bottom left corner.
    auto bar = [&](const char* name, glm::vec2 at, glm::vec2 size, ui::FillMethod method, float radius) -> ui::Image& {
        Object& back = Widget(scene, name, panel);
        back.GetComponent<ui::RectTransform>()->Place({0.0f, 0.0f}, at, size);
        auto& well = back.AddComponent<ui::Image>();
        well.color = {0.0f, 0.0f, 0.0f, 0.4f};
        well.cornerRadius = radius;
        Object& front = Widget(scene, "Fill", back);
        // Insets the fill by 6 on every side, so the well stays visible as a rim.
        front.GetComponent<ui::RectTransform>()->Stretch(6.0f);
        auto& fill = front.AddComponent<ui::Image>();
        fill.color = {0.20f, 0.75f, 0.30f, 1.0f};
        fill.gradientColor = {0.55f, 1.0f, 0.45f, 1.0f};
        // A vertical fill gets its gradient across its width, the other kinds from bottom to top.
        // For the two straight bars the shading thus runs across the direction of filling.
        fill.gradient = method == ui::FillMethod::Vertical ? ui::GradientDirection::Horizontal : ui::GradientDirection::Vertical;
        // Less the inset, so that both outlines stay parallel: 32 becomes 26 for the fuel bar, and
        // the timer's 6 becomes 0, a square corner.
        fill.cornerRadius = radius - 6.0f;
        fill.fillMethod = method;
        // Starts empty, so the fuel and gauge tweens below run from 0 to 1.
        fill.fillAmount = 0.0f;
        return fill;
    };
    ui::Image& fuel = bar("Fuel", {40.0f, 300.0f}, {540.0f, 64.0f}, ui::FillMethod::Horizontal, 32.0f);
    ui::UiTweens::Fill(fuel, 1.0f, 2.0f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
    ui::Image& gauge = bar("Gauge", {40.0f, 40.0f}, {90.0f, 230.0f}, ui::FillMethod::Vertical, 30.0f);
    ui::UiTweens::Fill(gauge, 1.0f, 1.5f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
    ui::Image& timer = bar("Timer", {170.0f, 40.0f}, {230.0f, 230.0f}, ui::FillMethod::Radial360, 6.0f);
    // Replaces the empty start before the tween is made, so the timer swings between 0.7 and 0.1
    // and is never quite empty or full.
    timer.fillAmount = 0.7f;
    ui::UiTweens::Fill(timer, 0.1f, 3.0f).SetLoops(-1, engine::LoopType::Yoyo);
    // A row sized by its elements: fixed, three shares, one share.
    Object& row = Widget(scene, "Row", panel);
    row.GetComponent<ui::RectTransform>()->Place({0.0f, 0.0f}, {430.0f, 40.0f}, {150.0f, 230.0f});
    auto& layout = row.AddComponent<ui::VerticalLayoutGroup>();
    // The layout has to own the children's sizes, or the preferred and flexible sizes set below
    // would have no effect.
    layout.controlChildHeight = true;
    layout.controlChildWidth = true;
    layout.spacing = 10.0f;
    // Of the 230 height, two gaps of 10 and the fixed cell's 40 leave 170. Shares of 3 and 1 split
    // that into 127.5 and 42.5.
    for (float share : {0.0f, 3.0f, 1.0f}) {
        Object& cell = Widget(scene, "Cell", row);
        auto& image = cell.AddComponent<ui::Image>();
        image.color = share == 0.0f ? kOrange : kBlueLight;
        image.cornerRadius = 14.0f;
        auto& element = cell.AddComponent<ui::LayoutElement>();
        element.preferredSize = {-1.0f, share == 0.0f ? 40.0f : 0.0f};
        element.flexibleSize = {-1.0f, share};
    }
}

void AddTexts(Scene& scene, Object& canvas) {
    Object& panel = Widget(scene, "Texts", canvas);
    panel.GetComponent<ui::RectTransform>()->Place({1.0f, 0.5f}, {-60.0f, -20.0f}, {560.0f, 900.0f});
    Panel(panel, {0.96f, 0.93f, 0.86f, 1.0f}, {1.0f, 0.99f, 0.95f, 1.0f}, 44.0f);
    auto& column = panel.AddComponent<ui::VerticalLayoutGroup>();
    column.padding = {40.0f, 40.0f, 40.0f, 40.0f};
    column.spacing = 20.0f;
    // The column sets the width of each line, 560 - 80 = 480. Heights still come from the lines:
    // 730 in all, with three gaps of 20 and 80 of padding 870, inside the panel's 900.
    column.controlChildWidth = true;
    // Sets the defaults of a line, dark and aligned left, and returns the text so that each sample
    // overrides only what it is there to show.
    auto line = [&](const std::string& text, float height, float size) -> ui::Text& {
        Object& o = Widget(scene, "Line", panel);
        o.GetComponent<ui::RectTransform>()->sizeDelta = {480.0f, height};
        auto& t = o.AddComponent<ui::Text>();
        t.text = text;
        t.fontSize = size;
        t.color = kInk;
        t.alignment = engine::TextAlign::Left;
        return t;
    };
    // Explicit line breaks with wrapping left alone, and letters outside ASCII, so the font needs
    // glyphs for them and this source must stay UTF-8.
    ui::Text& rivals = line("Błoto_Wolf\nHügelFahrer\nPölly_Jumper", 200.0f, 56.0f);
    rivals.shadowColor = {0.0f, 0.0f, 0.0f, 0.25f};
    ui::Text& wrapped = line("Hold to drive, release to coast. Land a flip in the air for a speed boost.", 250.0f, 44.0f);
    wrapped.wrap = true;
    wrapped.verticalAlignment = ui::VerticalAlign::Top;
    ui::Text& fitted = line("Best fit shrinks a long title into its box", 110.0f, 80.0f);
    // Size 80 is too large for this sentence in a box of 480 by 110. Best fit reduces it, and
    // wrapping lets it use more than one row.
    fitted.bestFit = true;
    fitted.wrap = true;
    fitted.color = {0.75f, 0.2f, 0.1f, 1.0f};
    // Marks above and below the letters, at a font size equal to the box height, show whether the
    // thick outline follows them.
    ui::Text& big = line("Ąž", 170.0f, 170.0f);
    big.alignment = engine::TextAlign::Center;
    big.color = {1.0f, 1.0f, 1.0f, 1.0f};
    big.outlineWidth = 9.0f;
    big.outlineColor = kBlue;
}

/// Brings its object's first child to the front once a second: the cards take turns on top.
class Shuffle : public engine::Component {
protected:
    void Update() override {
        waited_ += engine::Time::deltaTime();
        // The child count is tested before child(0) is touched. Time goes on adding up while there
        // are no children, so a first child added late is moved at once.
        if (waited_ < 1.0f || object().childCount() == 0) return;
        waited_ = 0.0f;
        // Later siblings are drawn over earlier ones. Cards 1 2 3 become 2 3 1, then 3 1 2, and
        // the third move restores the first order.
        object().child(0)->SetAsLastSibling();
    }

private:
    float waited_ = 0.0f;
};

void AddCards(Scene& scene, Object& canvas) {
    Object& deck = Widget(scene, "Deck", canvas);
    deck.GetComponent<ui::RectTransform>()->Place({0.5f, 0.0f}, {0.0f, 70.0f}, {420.0f, 200.0f});
    // The deck has no layout group, so changing the order of its children changes only which card
    // is on top, not where the cards lie.
    deck.AddComponent<Shuffle>();
    const glm::vec4 colours[] = {kOrange, kBlue, {0.85f, 0.15f, 0.2f, 1.0f}};
    // The count must match the colours above. The cards stand at x = -110, 0 and 110 and are 200
    // wide, so neighbours overlap and the change of order can be seen; their tilts are 10, 0 and
    // -10 degrees.
    for (int i = 0; i < 3; ++i) {
        Object& card = Widget(scene, "Card", deck);
        card.GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {-110.0f + 110.0f * static_cast<float>(i), 0.0f},
                                                        {200.0f, 150.0f});
        card.transform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f - 10.0f * static_cast<float>(i)});
        // The top of each card is its own colour made lighter; the last term is 0 so that alpha is
        // left as it was.
        Panel(card, colours[i], colours[i] + glm::vec4(0.15f, 0.15f, 0.15f, 0.0f), 24.0f);
        Title(scene, card, std::to_string(i + 1), 90.0f);
    }
}

void AddParticles(Scene& scene, Object& canvas) {
    engine::ParticleSystemDef confetti;
    // At 40 a second and a life of 1.4 to 2.2 s, between 56 and 88 pieces are in the air once the
    // flow is steady.
    confetti.rateOverTime = 40.0f;
    confetti.lifetimeMin = 1.4f;
    confetti.lifetimeMax = 2.2f;
    confetti.speedMin = 5.0f;
    confetti.speedMax = 9.0f;
    confetti.startSize = 0.22f;
    confetti.gravityModifier = 0.6f;
    confetti.coneAngle = 35.0f;
    confetti.startColor = {1.0f, 0.9f, 0.3f, 1.0f};
    // Alpha falls from 1 to 0 over a piece's life, so it fades out instead of vanishing at full
    // strength.
    confetti.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1, 0.5f, 0.3f, 0});
    Object& burst = Widget(scene, "Confetti", canvas);
    burst.GetComponent<ui::RectTransform>()->Place({0.5f, 0.0f}, {0.0f, 120.0f}, {10.0f, 10.0f});
    burst.AddComponent<ui::UiParticles>(confetti);
}

// Widgets are drawn in the order they are added to the canvas, so the order of the calls is the
// order of the layers. The backdrop has to come first, or it would cover what was added before it.
void BuildUiWidgets(Scene& scene) {
    AddCamera(scene, {0.0f, 1.5f, -11.0f});
    Object& canvas = AddCanvas(scene);
    Object& backdrop = Widget(scene, "Backdrop", canvas);
    backdrop.GetComponent<ui::RectTransform>()->Stretch();
    auto& sky = backdrop.AddComponent<ui::Image>();
    sky.color = {0.05f, 0.07f, 0.16f, 1.0f};
    sky.gradientColor = {0.18f, 0.42f, 0.72f, 1.0f};
    sky.gradient = ui::GradientDirection::Vertical;
    AddButtons(scene, canvas);
    AddBars(scene, canvas);
    AddCards(scene, canvas);
    AddParticles(scene, canvas);  // over the middle panel and the cards, under the text panel drawn after it
    AddTexts(scene, canvas);
}

}  // namespace

const SceneRegistrar uiWidgets{{"ui-widgets",
                                "widgets that pulse, tilt and flip, cards taking turns on top, rounded shadowed "
                                "panels, fills, wrapped, fitted and outlined texts, canvas particles",
                                BuildUiWidgets}};

}  // namespace sandbox
