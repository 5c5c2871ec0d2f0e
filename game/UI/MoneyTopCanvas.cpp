#include "UI/MoneyTopCanvas.h"

#include <string>

#include "Core/ApplicationManager.h"
#include "UI/CurrencyCounter.h"
#include "UI/UiBuilder.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvo {

namespace {

using engine::Object;
namespace Palette = UiLook::Palette;

constexpr glm::vec2 kCounterSize{360.0f, 120.0f};
/// The counters hide this far above their shown place.
constexpr float kHiddenRise = 220.0f;

CurrencyCounter& BuildCounter(Object& parent, const std::string& name, float x, glm::vec4 iconColor) {
    Object& holder = UiBuilder::Widget(parent, name, {1.0f, 1.0f}, {x, kHiddenRise}, kCounterSize);
    auto& counter = holder.AddComponent<CurrencyCounter>();
    auto& rect = *holder.GetComponent<engine::ui::RectTransform>();
    counter.m_rectTransformParent = rect;
    counter.m_shakeParent = rect;
    counter.m_hiddenOffset = {0.0f, -kHiddenRise - UiLook::kSpacing};
    UiBuilder::Panel(holder, "Pill", {0.5f, 0.5f}, {0.0f, 0.0f}, kCounterSize, Palette::kPanelInset);
    engine::ui::Image& icon = UiBuilder::Icon(holder, "Icon", {0.0f, 0.5f}, {UiLook::kSpacing, 0.0f},
                                              glm::vec2(kCounterSize.y - 2.0f * UiLook::kSpacing), iconColor);
    counter.m_iconRect = *icon.object().GetComponent<engine::ui::RectTransform>();
    engine::ui::Text& amount =
        UiBuilder::Label(holder, "Amount", "0", UiLook::TextStyle::Number, {1.0f, 0.5f}, {-UiLook::kSpacing, 0.0f},
                         {kCounterSize.x - kCounterSize.y - UiLook::kSpacing, kCounterSize.y});
    amount.alignment = engine::TextAlign::Right;
    counter.m_counterText = amount;
    counter.Init();  // the counter woke before its block was set
    return counter;
}

}  // namespace

MoneyTopCanvas& MoneyTopCanvas::Build(Object& canvas) {
    Object& root = UiBuilder::Stretched(canvas, "MoneyTopCanvas");
    auto& money = root.AddComponent<MoneyTopCanvas>();
    Object& safe = UiBuilder::SafeArea(root);
    const float step = kCounterSize.x + UiLook::kSpacing;
    const float right = -UiLook::kMargin;
    money.m_softCounter = BuildCounter(safe, "SoftCounter", right - step, Palette::kCoin);
    money.m_skipTokenCounter = BuildCounter(safe, "SkipTokenCounter", right, Palette::kTicket);
    return money;
}

void MoneyTopCanvas::Start() {
    Listen(ApplicationManager::onCoinsChange, [this](std::uint64_t before, std::uint64_t after) {
        if (CurrencyCounter* soft = m_softCounter.get()) soft->UpdateDisplay(before, after);
    });
    Listen(ApplicationManager::onSkipTokenChange, [this](std::uint64_t before, std::uint64_t after) {
        if (CurrencyCounter* tickets = m_skipTokenCounter.get()) tickets->UpdateDisplay(before, after);
    });
    if (!ApplicationManager::isInitialized()) return;
    GameConfig& config = ApplicationManager::config();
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
