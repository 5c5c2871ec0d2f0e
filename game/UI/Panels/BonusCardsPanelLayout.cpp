// The bonus cards' layout: title banner, the row of three cards, the zoom stage with its buttons, continue.
#include <string>

#include "UI/Animation/Rotate.h"
#include "UI/IconPainter.h"
#include "UI/Panels/BonusCard.h"
#include "UI/Panels/BonusCardsPanel.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo {

namespace {

using engine::Object;
namespace ui = engine::ui;
namespace Palette = UiLook::Palette;

constexpr glm::vec2 kSlotSize{340.0f, 480.0f};
constexpr float kSlotSpacing = 440.0f;
// The mask's resting size: only the title and the subtitle fit in it, and the second line waits
// below its lower edge until the mask grows.
constexpr glm::vec2 kBannerSize{960.0f, 170.0f};
/// The banner's second line, revealed on the first claim.
constexpr float kBannerExtra = 100.0f;

/// A burst from the card's centre (canvas units at 100 per metre).
engine::ParticleSystemDef Burst(glm::vec4 color, float size, float speed, int count, float gravity) {
    // One short, non-looping burst that stays silent until it is played. Each particle flies at
    // between 40% and 100% of `speed`, so a speed of 10 gives 4 to 10 and the burst spreads out
    // instead of moving as a ring.
    engine::ParticleSystemDef def;
    def.duration = 0.25f;
    def.looping = false;
    def.playOnAwake = false;
    def.lifetimeMin = 0.7f;
    def.lifetimeMax = 1.3f;
    def.speedMin = speed * 0.4f;
    def.speedMax = speed;
    def.startSize = size;
    def.startColor = color;
    def.gravityModifier = gravity;
    // The rate is per second, so the wanted count is divided by the emission time: 110 particles
    // over 0.25 s need 440 a second. A change of `duration` keeps the total.
    def.rateOverTime = static_cast<float>(count) / def.duration;
    def.coneAngle = 180.0f;
    def.radius = 0.6f;
    def.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    return def;
}

// `def` comes by value and is moved into the component, so the caller can pass a temporary from
// Burst. The emitter sits at the centre of its parent.
ui::UiParticles& Particles(Object& parent, const std::string& name, engine::ParticleSystemDef def) {
    Object& o = UiBuilder::Widget(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(80.0f));
    return o.AddComponent<ui::UiParticles>(std::move(def));
}

/// Soft rays turning slowly behind the cards: a sunburst that keeps the screen alive.
void Sunburst(Object& root) {
    constexpr int kRays = 6;
    Object& burst = UiBuilder::Widget(root, "Sunburst", {0.5f, 0.5f}, {0.0f, 20.0f}, glm::vec2(10.0f));
    burst.AddComponent<RotateMovement>().rotationSpeed = 0.08f;
    for (int i = 0; i < kRays; ++i) {
        // A ray is one long bar laid across the centre and reaches out both ways, so a half turn
        // holds them all: 180 / 6 puts them at 0, 30, 60 up to 150 degrees and shows twelve arms.
        // They are children of the one rotating object, so they turn together.
        ui::Image& ray = UiBuilder::Icon(burst, "Ray" + std::to_string(i), {0.5f, 0.5f}, {0.0f, 0.0f},
                                         {2600.0f, 150.0f},
                                         glm::vec4(Palette::kCoin.r, Palette::kCoin.g, Palette::kCoin.b, 0.06f));
        ray.raycastTarget = false;
        ray.object().transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f / kRays * static_cast<float>(i)});
    }
}

void BuildBanner(BonusCardsPanel& panel, Object& safe) {
    Object& mask = UiBuilder::Widget(safe, "BannerMask", {0.5f, 1.0f}, {0.0f, -UiLook::kSpacing}, kBannerSize);
    // The mask takes its shape from this image, which is itself kept out of the picture by
    // `showMaskGraphic`.
    mask.AddComponent<ui::Image>().color = glm::vec4(1.0f);
    mask.AddComponent<ui::Mask>().showMaskGraphic = false;
    panel.m_bannerMaskRectTfm = UiBuilder::Rect(mask);
    // Measured down from the mask's top, the ribbon starts at 150 and is 120 high, so it ends at
    // 270: exactly kBannerSize.y + kBannerExtra. Its upper 20 units lie under the banner, which is
    // added later and so drawn over it, and no gap shows between the two.
    ui::Image& ribbon = UiBuilder::Panel(mask, "Ribbon", {0.5f, 1.0f}, {0.0f, -kBannerSize.y + 20.0f},
                                         {kBannerSize.x - 120.0f, kBannerExtra + 20.0f}, Palette::kSecondary);
    ribbon.raycastTarget = false;
    UiBuilder::Label(ribbon.object(), "Line", "TAKE THE OTHERS TOO!", UiLook::TextStyle::Heading, {0.5f, 0.0f},
                     {0.0f, 10.0f}, {kBannerSize.x - 200.0f, kBannerExtra - 20.0f});
    ui::Image& banner = UiBuilder::Panel(mask, "Banner", {0.5f, 1.0f}, {0.0f, 0.0f}, kBannerSize, Palette::kAccent);
    banner.raycastTarget = false;
    UiBuilder::Label(banner.object(), "Title", "BONUS CARDS", UiLook::TextStyle::Title, {0.5f, 1.0f},
                     {0.0f, -10.0f}, {kBannerSize.x - 80.0f, 100.0f});
    UiBuilder::Label(banner.object(), "Subtitle", "PICK A CARD!", UiLook::TextStyle::Body, {0.5f, 0.0f},
                     {0.0f, 8.0f}, {kBannerSize.x - 80.0f, 60.0f});
}

void BuildCards(BonusCardsPanel& panel, Object& safe) {
    // Three steps of 440 make the row 1320 wide. The slots sit at -440, 0 and 440, and being 340
    // wide they leave 100 units between neighbours.
    Object& row = UiBuilder::Widget(safe, "Cards", {0.5f, 0.5f}, {0.0f, 20.0f},
                                    {3.0f * kSlotSpacing, kSlotSize.y});
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        Object& slot = UiBuilder::Widget(row, "Card" + std::to_string(i), {0.5f, 0.5f},
                                         {kSlotSpacing * static_cast<float>(i - 1), 0.0f}, kSlotSize);
        // The card, its number and its slot's rect share one index, and the panel's code depends
        // on both arrays keeping that order.
        panel.m_bonusCardArray[at] = BonusCard::Build(slot, i);
        panel.m_bonusCardsRectArray[at] = UiBuilder::Rect(slot);
    }
}

// Sibling order is drawing order here: the dark modal, the parent for the zoomed card, the
// effects, then the buttons. A step moved up would end under the ones after it.
void BuildZoomStage(BonusCardsPanel& panel, Object& root) {
    ui::Image& modal = UiBuilder::Backdrop(root, "ZoomModal", glm::vec4(0.0f, 0.0f, 0.0f, 0.72f));
    panel.m_zoomModal = modal;
    Object& zoom = UiBuilder::Widget(root, "ZoomedCard", {0.5f, 0.5f}, {0.0f, 70.0f}, kSlotSize);
    panel.m_zoomedCardParent = UiBuilder::Rect(zoom);
    // Over the zoomed card, which comes under its parent later.
    Object& fx = UiBuilder::Widget(root, "ZoomFX", {0.5f, 0.5f}, {0.0f, 70.0f}, kSlotSize);
    // The index is the reward type: the item's effect first, the gems' second. Swapping them would
    // play the wrong reveal.
    panel.m_revealPSArray = {Particles(fx, "RevealItemFX", Burst(Palette::kAccent, 0.45f, 10.0f, 110, 0.8f)),
                             Particles(fx, "RevealGemsFX", Burst(Palette::kCoin, 0.4f, 9.0f, 100, 0.8f))};
    panel.m_claimPS = Particles(fx, "ClaimFX", Burst(glm::vec4(1.0f, 0.9f, 0.4f, 1.0f), 0.6f, 15.0f, 160, 1.6f));

    // Over the modal with the card.
    Object& safe = UiBuilder::SafeArea(root);
    Object& buttons = UiBuilder::Widget(safe, "ZoomButtons", {0.5f, 0.0f}, {0.0f, 40.0f}, {900.0f, 160.0f});
    panel.m_zoomBtnCanvasGroup = buttons.AddComponent<ui::CanvasGroup>();
    panel.m_zoomBtnContainerRect = UiBuilder::Rect(buttons);
    PushButton& get = UiBuilder::Button(buttons, "BonusCards_GetBtn", "GET IT!", UiLook::ButtonRole::Main, {0.5f, 0.5f},
                                        {150.0f, 0.0f}, {440.0f, 150.0f});
    get.m_texts.front()->fontSize = UiLook::FontSize(UiLook::TextStyle::Heading);
    get.m_isShining = true;
    get.m_isBouncing = true;
    panel.m_getBtn = get;
    PushButton& equip = UiBuilder::Button(buttons, "BonusCards_AutoEquipBtn", "EQUIP", UiLook::ButtonRole::Secondary,
                                          {0.5f, 0.5f}, {-260.0f, 0.0f}, {320.0f, 150.0f});
    // The tick box goes under the face, inside the transform the button animates, so it moves
    // along with a press. The lookup is used unchecked: the button has to come with a child of
    // this name.
    Object& face = *equip.m_animationTransform->Find("Face");
    ui::Image& box = UiBuilder::Icon(face, "TickBox", {0.0f, 0.5f}, {UiLook::kSpacing, 0.0f}, glm::vec2(90.0f),
                                     Palette::kPanelInset);
    box.cornerRadius = 18.0f;
    box.raycastTarget = false;
    ui::Image& tick = UiBuilder::Icon(box.object(), "Tick", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(80.0f),
                                      IconPainter::kTick, Palette::kSuccess);
    tick.raycastTarget = false;
    panel.m_autoEquipTickGO = tick.object();
    ui::RectTransform& label = UiBuilder::Rect(equip.m_texts.front()->object());
    // On a label stretched over its parent, a width of -130 means 130 less than the parent. Moved
    // 55 to the right, that leaves 65 + 55 = 120 units free on the left for the tick box and 10 on
    // the right.
    label.anchoredPosition.x = 55.0f;
    label.sizeDelta.x = -130.0f;
    panel.m_autoEquipBtn = equip;
}

}  // namespace

// The layers are added from back to front: backdrop, sunburst, banner with cards and continue,
// zoom stage, click blocker. Each must stay behind the next, so new widgets have to be added at
// the right point of this order.
BonusCardsPanel& BonusCardsPanel::Build(Object& view) {
    auto& panel = view.AddComponent<BonusCardsPanel>();
    // The won level shows faintly through.
    UiBuilder::Backdrop(view, "Backdrop",
                        glm::vec4(Palette::kBackdrop.r, Palette::kBackdrop.g, Palette::kBackdrop.b, 0.9f));
    Sunburst(view);
    Object& safe = UiBuilder::SafeArea(view);
    BuildBanner(panel, safe);
    BuildCards(panel, safe);
    PushButton& next = UiBuilder::Button(safe, "BonusCards_ContinueBtn", "CONTINUE", UiLook::ButtonRole::Secondary,
                                         {1.0f, 0.0f}, {-UiLook::kMargin, UiLook::kSpacing}, {380.0f, 120.0f});
    panel.m_continueBtn = next;
    panel.m_continueBtnText = next.m_texts.front();
    BuildZoomStage(panel, UiBuilder::Stretched(view, "ZoomStage"));
    // Fully transparent, but last and over the whole view, so while it is active it lies above the
    // cards and the zoom stage's buttons alike.
    panel.m_blockClickGO = UiBuilder::Backdrop(view, "BlockClick", glm::vec4(0.0f)).object();
    return panel;
}

}  // namespace Tarvo
