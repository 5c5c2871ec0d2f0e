/*
 * Builds two currency counters parked above the top edge and keeps them in step with the player's
 * balances. Start subscribes to the balance events and passes each before and after pair to the
 * matching counter, which animates it; SetVisible instead sets the present balance at once and
 * then slides. Whether the ticket counter is active at all depends on the configuration, which may
 * arrive after Start.
 */
#include "UI/MoneyTopCanvas.h"

#include <string>
#include <utility>

#include "Core/ApplicationManager.h"
#include "UI/CurrencyCounter.h"
#include "UI/IconPainter.h"
#include "UI/UiBuilder.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo {

namespace {

using engine::Object;
namespace Palette = UiLook::Palette;

constexpr glm::vec2 kCounterSize{360.0f, 120.0f};

/// A shower of the counter's colour from its icon when a balance lands (canvas units at 100 per metre).
engine::ParticleSystemDef BurstDef(glm::vec4 color) {
    // Emission lasts 0.12 s at 160 a second, so one burst is about 19 particles. It neither loops
    // nor plays on waking; it has to be started.
    engine::ParticleSystemDef def;
    def.duration = 0.12f;
    def.looping = false;
    def.playOnAwake = false;
    def.lifetimeMin = 0.45f;
    def.lifetimeMax = 0.8f;
    def.speedMin = 3.0f;
    def.speedMax = 6.0f;
    def.startSize = 0.22f;
    def.startColor = color;
    def.gravityModifier = 1.2f;
    def.rateOverTime = 160.0f;
    def.coneAngle = 180.0f;
    def.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    def.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.4f);
    return def;
}

/// Sparkles around the icon while a gain counts up.
engine::ParticleSystemDef LoopDef(glm::vec4 color) {
    // Starts from the burst, so whatever is not overridden here carries over: the full spread, the
    // fade to clear, the shrinking and not playing on waking. A change to BurstDef in those fields
    // changes the sparkles too.
    engine::ParticleSystemDef def = BurstDef(color);
    def.looping = true;
    def.duration = 1.0f;
    def.lifetimeMin = 0.3f;
    def.lifetimeMax = 0.5f;
    def.speedMin = 1.0f;
    def.speedMax = 2.5f;
    def.startSize = 0.14f;
    def.gravityModifier = 0.0f;
    def.rateOverTime = 30.0f;
    // Halfway to white, so a channel of 0.2 becomes 0.6 and the sparkles stand out against the
    // icon of the same colour.
    def.startColor = glm::mix(color, glm::vec4(1.0f), 0.5f);
    return def;
}

engine::ui::UiParticles& Particles(Object& parent, const std::string& name, engine::ParticleSystemDef def) {
    // The same anchor, offset and size as the icon in BuildCounter, so the particles come from the
    // icon; move the two together.
    Object& o = UiBuilder::Widget(parent, name, {0.0f, 0.5f}, {UiLook::kSpacing, 0.0f},
                                  glm::vec2(kCounterSize.y - 2.0f * UiLook::kSpacing));
    return o.AddComponent<engine::ui::UiParticles>(std::move(def));
}
/// The counters hide this far above their shown place.
constexpr float kHiddenRise = 220.0f;

CurrencyCounter& BuildCounter(Object& parent, const std::string& name, float x, std::string_view iconName,
                              glm::vec4 iconColor) {
    Object& holder = UiBuilder::Widget(parent, name, {1.0f, 1.0f}, {x, kHiddenRise}, kCounterSize);
    auto& counter = holder.AddComponent<CurrencyCounter>();
    auto& rect = *holder.GetComponent<engine::ui::RectTransform>();
    counter.m_rectTransformParent = rect;
    counter.m_shakeParent = rect;
    // Added to the starting height of kHiddenRise, this comes to -kSpacing, one spacing below the
    // top edge. Using the same constant in both places keeps that sum unchanged when the rise is
    // altered.
    counter.m_hiddenOffset = {0.0f, -kHiddenRise - UiLook::kSpacing};
    // Over the popups, the counters let every touch through to them.
    UiBuilder::Panel(holder, "Pill", {0.5f, 0.5f}, {0.0f, 0.0f}, kCounterSize, Palette::kPanelInset).raycastTarget =
        false;
    engine::ui::Image& icon = UiBuilder::Icon(holder, "Icon", {0.0f, 0.5f}, {UiLook::kSpacing, 0.0f},
                                              glm::vec2(kCounterSize.y - 2.0f * UiLook::kSpacing), iconName, iconColor);
    counter.m_iconRect = *icon.object().GetComponent<engine::ui::RectTransform>();
    // The label's width is what the pill has left: 360 less the icon's 120 square and one spacing
    // at the right.
    engine::ui::Text& amount =
        UiBuilder::Label(holder, "Amount", "0", UiLook::TextStyle::Number, {1.0f, 0.5f}, {-UiLook::kSpacing, 0.0f},
                         {kCounterSize.x - kCounterSize.y - UiLook::kSpacing, kCounterSize.y});
    amount.alignment = engine::TextAlign::Right;
    counter.m_counterText = amount;
    counter.m_loopParticleSystem = Particles(holder, "Sparkles", LoopDef(iconColor));
    counter.m_burstParticleSystem = Particles(holder, "Burst", BurstDef(iconColor));
    counter.m_useEndBurst = true;
    counter.Init();  // the counter woke before its block was set
    return counter;
}

}  // namespace

MoneyTopCanvas& MoneyTopCanvas::Build(Object& canvas) {
    Object& root = UiBuilder::Stretched(canvas, "MoneyTopCanvas");
    auto& money = root.AddComponent<MoneyTopCanvas>();
    Object& safe = UiBuilder::SafeArea(root);
    // One counter's width plus a gap. Positions are measured from the right edge, so moving left
    // means subtracting.
    const float step = kCounterSize.x + UiLook::kSpacing;
    const float right = -UiLook::kMargin;
    // Coins in the corner: the ticket counter, which the configuration may switch off, leaves no gap.
    money.m_softCounter = BuildCounter(safe, "SoftCounter", right, IconPainter::kCoin, Palette::kCoin);
    money.m_skipTokenCounter =
        BuildCounter(safe, "SkipTokenCounter", right - step, IconPainter::kSkipTicket, Palette::kTicket);
    return money;
}

void MoneyTopCanvas::Start() {
    // The counter is looked up at each event, not captured, so an event that comes after it is
    // gone does nothing.
    Listen(ApplicationManager::onCoinsChange, [this](std::uint64_t before, std::uint64_t after) {
        if (CurrencyCounter* soft = m_softCounter.get()) soft->UpdateDisplay(before, after);
    });
    Listen(ApplicationManager::onSkipTokenChange, [this](std::uint64_t before, std::uint64_t after) {
        if (CurrencyCounter* tickets = m_skipTokenCounter.get()) tickets->UpdateDisplay(before, after);
    });
    // The balance subscriptions stand above this return, so they are in place even when the
    // manager is not up yet. The ticket counter then stays as it was built.
    if (!ApplicationManager::isInitialized()) return;
    GameConfig& config = ApplicationManager::config();
    // The ticket switch is read only once the configuration reports itself initialized: at once if
    // that has already happened, otherwise on its event.
    if (config.isInitialized) {
        ApplyTicketFeature();
    } else {
        Listen(config.onInitialized, [this] { ApplyTicketFeature(); });
    }
}

void MoneyTopCanvas::ApplyTicketFeature() {
    if (CurrencyCounter* tickets = m_skipTokenCounter.get()) {
        tickets->object().SetActive(ApplicationManager::config().game.skipItFeature != 0);
    }
}

// The balance is set before the slide, so a counter comes in with the current number and does not
// count up from an old one. Until the manager is initialized there are no balances to read, and 0
// stands in.
void MoneyTopCanvas::SetVisible(bool visible) {
    m_visible = visible;
    const bool data = ApplicationManager::isInitialized();
    if (CurrencyCounter* soft = m_softCounter.get()) {
        soft->SetCurrencyInstant(data ? ApplicationManager::datas().softCurrency() : 0);
        soft->SetVisible(visible);
    }
    if (CurrencyCounter* tickets = m_skipTokenCounter.get()) {
        tickets->SetCurrencyInstant(data ? ApplicationManager::datas().totalSkipItTokens() : 0);
        tickets->SetVisible(visible);
    }
}

void MoneyTopCanvas::ShakeCoinDisplay() {
    if (CurrencyCounter* soft = m_softCounter.get()) soft->ShakeFx();
}

}  // namespace Tarvo
