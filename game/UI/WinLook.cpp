/*
 * Builds the decorations of a win: two particle recipes, a two-layer title, turning rays behind a
 * glow, and a reward button with coins. The builder makes the widgets, and the code here then
 * adjusts the sizes, colours and angles they come with. Neither particle effect is set to start by
 * itself; the collect button gets its fountain as a reference, while the title burst is only
 * described and returned to the caller.
 */
#include "UI/WinLook.h"

#include "UI/Animation/Rotate.h"
#include "UI/IconPainter.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo {

namespace {

namespace ui = engine::ui;
using engine::Object;
namespace Palette = UiLook::Palette;

constexpr int kRays = 14;
constexpr float kRayTurn = 0.15f;  // degrees per frame
constexpr float kTitleShadowDrop = 8.0f;

}  // namespace

engine::ParticleSystemDef WinLook::CoinFountain() {
    engine::ParticleSystemDef def;
    def.looping = true;
    def.playOnAwake = false;
    def.duration = 1.0f;
    // At 70 coins a second, each living at most 1.2 seconds, no more than about 84 are in the air
    // at once.
    def.rateOverTime = 70.0f;
    def.lifetimeMin = 0.7f;
    def.lifetimeMax = 1.2f;
    def.speedMin = 6.0f;
    def.speedMax = 11.0f;
    def.startSize = 0.6f;
    def.startColor = Palette::kCoin;
    def.gravityModifier = 1.4f;
    def.coneAngle = 35.0f;
    def.radius = 1.2f;
    def.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1.0f, 0.7f, 0.3f, 0.0f});
    return def;
}

engine::ParticleSystemDef WinLook::TitleBurst() {
    engine::ParticleSystemDef def;
    def.looping = false;
    def.playOnAwake = false;
    def.duration = 0.25f;
    // Over a quarter of a second this gives about 150 particles in one pop.
    def.rateOverTime = 600.0f;
    def.lifetimeMin = 0.8f;
    def.lifetimeMax = 1.6f;
    def.speedMin = 5.0f;
    def.speedMax = 12.0f;
    def.startSize = 0.26f;
    def.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    def.gravityModifier = 0.5f;
    def.coneAngle = 180.0f;
    def.radius = 1.0f;
    def.colorOverLifetime = engine::ColorGradient::Between(Palette::kCoin, {1.0f, 0.45f, 0.65f, 0.0f});
    return def;
}

std::vector<engine::Ref<ui::Text>> WinLook::Title(Object& parent, glm::vec2 anchor, glm::vec2 position,
                                                  glm::vec2 size, Object*& rect) {
    Object& box = UiBuilder::Widget(parent, "Title", anchor, position, size);
    rect = &box;
    // Made before the front text so it draws behind it; both layers carry the same words, so a
    // caller changing the title must change both returned texts.
    Object& drop = UiBuilder::Widget(box, "Shadow", {0.5f, 0.5f}, {0.0f, -kTitleShadowDrop}, size);
    ui::Text& shadow = UiBuilder::Label(drop, "Text", "CLEAR", UiLook::TextStyle::Title);
    ui::Text& front = UiBuilder::Label(box, "Text", "CLEAR", UiLook::TextStyle::Title);
    for (ui::Text* t : {&shadow, &front}) {
        // Label sized these for the Title style, so both the size and its floor are set again: a
        // box 200 high gets 160 and 80.
        t->fontSize = size.y * 0.8f;
        t->minFontSize = t->fontSize * 0.5f;
    }
    shadow.color = Palette::kOutline;
    front.color = Palette::kCoin;
    return {shadow, front};
}

Object& WinLook::Sunburst(Object& parent, glm::vec2 anchor, glm::vec2 position, float radius) {
    Object& holder = UiBuilder::Widget(parent, "Sunburst", anchor, position, glm::vec2(2.0f * radius));
    // Turns about its own centre.
    Object& burst = UiBuilder::Widget(holder, "Rays", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(2.0f * radius));
    burst.AddComponent<RotateMovement>().rotationSpeed = kRayTurn;
    // Each ray is a bar through the centre as long as the diameter, so half a turn is enough: 14
    // bars, about 12.9 degrees apart, show 28 beams.
    for (int i = 0; i < kRays; ++i) {
        ui::Image& ray = UiBuilder::Icon(burst, "Ray", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.14f * radius, 2.0f * radius},
                                         glm::vec4(1.0f, 0.86f, 0.45f, 0.08f));
        ray.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f * static_cast<float>(i) / kRays});
    }
    ui::Image& glow = UiBuilder::Icon(holder, "Glow", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(0.9f * radius),
                                      glm::vec4(1.0f, 0.8f, 0.35f, 0.14f));
    // Half the glow's side of 0.9 radius, which rounds the square into a circle.
    glow.cornerRadius = 0.45f * radius;
    return holder;
}

PushButton& WinLook::CollectButton(Object& parent, const std::string& name, UiLook::ButtonRole role,
                                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& badge) {
    // The fountain sits behind the button, so the coins rise from under it.
    Object& fountain = UiBuilder::Widget(parent, name + "Coins", anchor, position + glm::vec2(0.0f, 0.3f * size.y),
                                         glm::vec2(10.0f));
    auto& coins = fountain.AddComponent<ui::UiParticles>(CoinFountain());
    // The caption must not be empty, or Button would make no text to hold the amount.
    PushButton& button = UiBuilder::Button(parent, name, "0", role, anchor, position, size);
    UiBuilder::ButtonIcon(button, IconPainter::kCoin);
    for (const auto& text : button.m_texts) {
        // Scales the Number style with the button's height: 64 at 140, about 91 at 200.
        if (ui::Text* t = text.get()) t->fontSize = UiLook::FontSize(UiLook::TextStyle::Number) * size.y / 140.0f;
    }
    button.m_oldPS = coins;
    button.m_newPS = coins;
    button.m_isShining = true;
    if (!badge.empty()) {
        // Lies inside the scaled content, so unlike the notification dot it moves with the press
        // animation.
        ui::Image& tag = UiBuilder::Panel(*button.m_animationTransform, "Badge", {1.0f, 1.0f}, {30.0f, 36.0f},
                                          {150.0f, 84.0f}, Palette::kDanger);
        tag.raycastTarget = false;
        tag.transform().SetLocalEulerAngles({0.0f, 0.0f, -8.0f});
        UiBuilder::Label(tag.object(), "Factor", badge, UiLook::TextStyle::Heading);
    }
    return button;
}

}  // namespace Tarvo
