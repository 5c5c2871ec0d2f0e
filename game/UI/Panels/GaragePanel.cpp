/*
 * Runs the garage screen: the row of cars, the stats of the car being looked at, and the offers to
 * buy, upgrade or earn coins. The highlighted index and the current price are the shared state: a
 * click sets the index, UpdatePage derives the price and the widgets from it, and Upgrade and Buy
 * charge that price. A change of index, level or balance therefore has to be followed by
 * UpdatePage. The row's buttons report through static events that Awake subscribes to. One blocker
 * object covers the panel and is also the flag that purchases and the way back test.
 */
#include "UI/Panels/GaragePanel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Core/ApplicationManager.h"
#include "Core/GameDatas.h"
#include "Core/MainSceneManager.h"
#include "UI/AUIManager.h"
#include "UI/CarPreview.h"
#include "UI/CompactNumber.h"
#include "UI/IconPainter.h"
#include "UI/MoneyTopCanvas.h"
#include "UI/Panels/CarStatGauge.h"
#include "UI/Panels/GarageBtn.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Panels/ShopPanel.h"
#include "UI/Popups/WouldYouRatherPopup.h"
#include "UI/PushButton.h"
#include "UI/RVTicketIconReplacer.h"
#include "UI/RewardBursts.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/math/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

namespace {

GameDatas* Datas() {
    return GameServices::Current().datas;
}

/// Groups slide in from below (canvas units) over these durations (s), all out-quad.
constexpr float kBottomHiddenY = -380.0f;
constexpr float kStatsHiddenY = -1800.0f;
constexpr float kBottomDuration = 0.5f;
// The longest of the four durations, and the time SlideOut waits before it changes panel. A group
// given a longer one would be cut off in mid-slide.
constexpr float kStatsDuration = 0.7f;
constexpr float kBackDuration = 0.3f;
constexpr float kRightDuration = 0.3f;

constexpr const char* kMoneyPlacement = "RV_GaragePanel_AddGems";

std::string UpperCase(std::string text) {
    // The character goes in as unsigned char because std::toupper is undefined for negative values
    // other than EOF, and bytes above 127 are negative where char is signed. Working byte by byte,
    // it does not handle multi-byte letters.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

/// The catalogue stat at `index`, 0 where a car lists fewer.
float StatAt(const CarStats& stats, std::size_t index) {
    return index < stats.listStats.size() ? stats.listStats[index] : 0.0f;
}

}  // namespace

// The blocker's own active state is the flag, so the cover on screen and this answer cannot
// disagree.
bool GaragePanel::CanClick() const { return !ActiveSelf(m_blockClickGO); }

void GaragePanel::BlockClicks(bool block) {
    SetActive(m_blockClickGO, block);
}

void GaragePanel::Awake() {
    AUIPanel::Awake();
    // Resting positions are read before any slide moves the rectangles, because ShowPanel and
    // SlideOut build their targets from them. Of the right-hand poses, [0] serves as the hidden
    // one and [1] as the shown one.
    if (engine::ui::RectTransform* back = m_backBtnRectTfm.get()) m_quitBtnPos = back->anchoredPosition;
    RecordSlidePoses(m_rightBtnContainer.get(), m_rightBtnsStartPoses, m_rightHideOffset);
    CreateButtons();
    const auto subscribe = [this](const engine::Ref<PushButton>& button, auto action) {
        if (PushButton* b = button.get()) Listen(b->onClick, action);
    };
    subscribe(m_upgradeBtn, [this] { Upgrade(); });
    subscribe(m_freeMoneyRVBtn, [this] { GetMoney(); });
    subscribe(m_buyNewCarBtn, [this] { Buy(); });
    subscribe(m_shopTabBtn, [this] {
        if (UIManager) UIManager->OpenPanel<ShopPanel>();
    });
    Listen(GarageBtn::SetCanClickAction, [this](bool canClick) { BlockClicks(!canClick); });
    Listen(GarageBtn::OnClickGarageBtnAction, [this](int index) { ChooseCar(index); });
    Listen(GameDatas::onEquipUnlockableContentAction, [this](const UnlockableContentScriptable& item) {
        if (CarPreview* preview = m_carPreview.get(); preview != nullptr && object().activeInHierarchy()) {
            preview->EquipUnlockableContent(item);
        }
    });
}

void GaragePanel::CreateButtons() {
    const GameServices& services = GameServices::Current();
    engine::Object* parent = m_garageBtnParent.get();
    if (services.assets == nullptr || parent == nullptr) return;
    const auto& cars = services.assets->unlockableCarScriptableArray;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        GarageBtn& button = GarageBtn::Build(*parent, static_cast<int>(i));
        button.SetButtonInfo(cars[i], UIManager.get());
        m_garageBtns.emplace_back(button);
    }
    // Each complimentary car in turn goes to the front, so the last of them leads the row; indices stay.
    for (const auto& button : m_garageBtns) {
        // Among six cars with 2 and 5 complimentary, the row ends up as 5, 2, 0, 1, 3, 4. Only the
        // sibling order changes; m_garageBtns stays in catalogue order.
        if (button->claimType() == ClaimType::Complimentary) button->object().SetAsFirstSibling();
    }
}

void GaragePanel::OnShow() {
    const GameDatas* datas = Datas();
    if (datas == nullptr) return;
    if (UIManager) UIManager->ShowTopCanvas<MoneyTopCanvas>();
    if (CarPreview* preview = m_carPreview.get()) {
        preview->ShowPreview(MenuType::GARAGE);
        preview->SetCurrentEquippedGear();
    }
    // Each visit starts on the driven car, whatever was looked at last time. The index has to be
    // set before ShowPanel, whose UpdatePage reads it.
    m_currentHighlightedCarIndex = datas->selectedCar();
    Highlight(m_currentHighlightedCarIndex, true);
    if (engine::ui::RectTransform* right = m_rightBtnContainer.get()) {
        // A slide out still in progress would go on writing the position, so it is stopped before
        // the group is put in place.
        m_rightTween.Kill();
        right->anchoredPosition = m_rightBtnsStartPoses[1];
    }
    SetActive(m_shopNotificationGO, datas->HasShopPurchaseAvailable());
    ShowPanel();
}

void GaragePanel::OnHide() {
    for (engine::Tween* tween : {&m_bottomTween, &m_statsTween, &m_rightTween, &m_backTween}) tween->Kill();
}

void GaragePanel::ShowPanel() {
    const auto slide = [](engine::ui::RectTransform* rect, glm::vec2 from, glm::vec2 to, float duration,
                          engine::Tween& tween) {
        // The old tween is stopped before the rectangle is placed, as two tweens on one rectangle
        // would fight over its position.
        tween.Kill();
        if (rect == nullptr) return;
        rect->anchoredPosition = from;
        tween = engine::ui::UiTweens::AnchorPos(*rect, to, duration).SetEase(engine::Ease::OutQuad);
    };
    slide(m_bottomContainer.get(), {0.0f, kBottomHiddenY}, {0.0f, 0.0f}, kBottomDuration, m_bottomTween);
    slide(m_statsContainer.get(), {0.0f, kStatsHiddenY}, {0.0f, 0.0f}, kStatsDuration, m_statsTween);
    // The back button starts at its resting x mirrored about its anchor: resting at 120, it comes
    // from -120 with y unchanged.
    slide(m_backBtnRectTfm.get(), {-m_quitBtnPos.x, m_quitBtnPos.y}, m_quitBtnPos, kBackDuration,
          m_backTween);
    // Clicks open straight away, while the groups are still sliding. This also lifts the block
    // left by HidePanel.
    BlockClicks(false);
    UpdatePage();
}

bool GaragePanel::Affordable() const {
    // The balance is compared whole: a balance past 2^31 still buys.
    const GameDatas* datas = Datas();
    // A negative price is raised to 0 first; cast as it stands, -1 would become 2^64 - 1 and
    // nothing could be bought. A balance equal to the price is enough. Without data nothing is
    // affordable.
    return datas != nullptr &&
           datas->softCurrency() >= static_cast<std::uint64_t>(std::max(m_currentPrice, 0));
}

// Both offers sit at the same place, so showing one means hiding the other. Callers set
// m_currentPrice beforehand, since the label, the interactable state and the coins button all
// depend on it.
void GaragePanel::ShowOffer(PushButton* offer, PushButton* other) {
    SetActive(m_statBtnContainer, true);
    if (other != nullptr) other->object().SetActive(false);
    const bool affordable = Affordable();
    if (offer != nullptr) {
        offer->object().SetActive(true);
        offer->SetText(CompactNumber(static_cast<std::uint64_t>(std::max(m_currentPrice, 0))));
        offer->SetInteractable(affordable);
    }
    SetActive(m_freeMoneyRVBtn, !affordable);
}

void GaragePanel::UpdatePage() {
    const GameServices& services = GameServices::Current();
    GameDatas* datas = services.datas;
    if (datas == nullptr || services.config == nullptr) return;
    const UnlockableContentScriptable* car =
        datas->GetUnlockableContent(UnlockableContentType::CAR, m_currentHighlightedCarIndex);
    if (car == nullptr) return;
    const GameSettings& game = services.config->game;
    const auto& levels = datas->carLevels();
    const auto index = static_cast<std::size_t>(m_currentHighlightedCarIndex);
    // Clamped so that a stored level beyond the upgrade count reads as the highest. With a count
    // of 5, levels run from 0 to 5 and show as Lvl 1 to Lvl 6, with five upgrades between them.
    const int level = std::clamp(index < levels.size() ? levels[index] : 0, 0, game.carUpgradeCount);
    const bool maxed = level >= game.carUpgradeCount;

    if (engine::ui::Text* name = m_carNameTxt.get())
        name->text = UpperCase(car->name) + " Lvl " + std::to_string(level + 1);
    // The preview shows the car looked at, owned or not; the selected car does not change here.
    if (CarPreview* preview = m_carPreview.get()) preview->EquipUnlockableContent(*car);
    const CarStats now = car->carDatas.GetCarStat(level, game.carUpgradeCount);
    // At the top level the next one is capped to the current, so no stats are asked for beyond the
    // last upgrade.
    const CarStats next =
        car->carDatas.GetCarStat(std::min(level + 1, game.carUpgradeCount), game.carUpgradeCount);
    for (std::size_t k = 0; k < m_statsGaugeArray.size(); ++k) {
        CarStatGauge* gauge = m_statsGaugeArray[k].get();
        if (gauge == nullptr) continue;
        gauge->SetGaugeLvl(StatAt(now, k));
        gauge->SetGaugePreviewLvl(maxed ? 0.0f : StatAt(next, k));
    }
    SetActive(m_shopNotificationGO, datas->HasShopPurchaseAvailable());

    const bool owned = datas->IsContentUnlocked(*car);
    SetActive(m_maxLevelGO, owned && maxed);
    if (owned) {
        if (!maxed) {
            const auto& prices = game.upgradePricesArray;
            // The entry at index `level` pays for the step from that level to the next: a car at
            // level 0 pays entry 0. A level without an entry costs 0.
            m_currentPrice =
                static_cast<std::size_t>(level) < prices.size() ? prices[static_cast<std::size_t>(level)] : 0;
            ShowOffer(m_upgradeBtn.get(), m_buyNewCarBtn.get());
        } else {
            // Nothing left to buy for this car; the get-money button keeps its state.
            SetActive(m_statBtnContainer, false);
        }
    } else {
        m_currentPrice = car->carPrice;
        ShowOffer(m_buyNewCarBtn.get(), m_upgradeBtn.get());
    }
    // Raised last, so the row is redrawn against the balance as it is after a purchase or reward.
    // The buttons' handler only redraws them and does not call back here, so there is no loop.
    GarageBtn::UpdateAllBtnAction.Raise();
}

void GaragePanel::Highlight(int index, bool tick) {
    for (const auto& button : m_garageBtns) {
        if (!button) continue;
        const bool chosen = button->itemIndex() == index;
        SetActive(button->highlightedGO, chosen);
        // The tick moves only when asked: looking at a car not owned moves the frame but leaves
        // the tick on the driven one.
        if (tick) SetActive(button->equippedTickGO, chosen);
    }
}

// Reached from a button's click and from the celebration of a purchase. An unowned car is
// highlighted, so its stats and price show, but the selection in GameDatas stays as it was.
void GaragePanel::ChooseCar(int index) {
    GameDatas* datas = Datas();
    if (datas == nullptr) return;
    m_currentHighlightedCarIndex = index;
    const UnlockableContentScriptable* car = datas->GetUnlockableContent(UnlockableContentType::CAR, index);
    const bool owned = car != nullptr && datas->IsContentUnlocked(*car);
    Highlight(index, owned);
    if (owned) datas->SetSelectedCar(index);
    UpdatePage();
}

void GaragePanel::Upgrade() {
    GameDatas* datas = Datas();
    const GameSettings* game =
        GameServices::Current().config ? &GameServices::Current().config->game : nullptr;
    if (datas == nullptr || game == nullptr || !CanClick() || !Affordable()) return;
    const auto& levels = datas->carLevels();
    const auto index = static_cast<std::size_t>(m_currentHighlightedCarIndex);
    // Affordable does not cover this case: at the top level UpdatePage leaves m_currentPrice at
    // its previous value, which says nothing about whether a step remains.
    if ((index < levels.size() ? levels[index] : 0) >= game->carUpgradeCount) return;
    // Has to precede UpdatePage, which replaces m_currentPrice with the price of the following
    // step.
    ApplicationManager::RemoveSoftCurrency(static_cast<std::uint64_t>(std::max(m_currentPrice, 0)));
    datas->UpgradeCars(m_currentHighlightedCarIndex);
    UpdatePage();
    for (const auto& gauge : m_statsGaugeArray) {
        if (gauge) gauge->ShowFx();
    }
}

void GaragePanel::Buy() {
    if (!CanClick() || !Affordable()) return;
    const auto button = std::find_if(m_garageBtns.begin(), m_garageBtns.end(), [this](const auto& b) {
        return b && b->itemIndex() == m_currentHighlightedCarIndex;
    });
    // Ownership is recorded as soon as the celebration is started, so a second call while it plays
    // stops here instead of charging again.
    if (button == m_garageBtns.end() || (*button)->IsUnlocked()) return;
    // Paid before the unlock, which charges nothing itself. The page is refreshed when the
    // celebration raises the choice event and ChooseCar runs.
    ApplicationManager::RemoveSoftCurrency(static_cast<std::uint64_t>(std::max(m_currentPrice, 0)));
    (*button)->UnlockAndEquipNewItem();
}

// Offers two ways to the same reward, a video or a ticket, and hands both to the popup as
// callbacks. They hold a pointer to this panel, so it has to exist when they run.
void GaragePanel::GetMoney() {
    WouldYouRatherPopup* chooser = UIManager ? UIManager->GetPopup<WouldYouRatherPopup>() : nullptr;
    if (chooser == nullptr) return;
    const auto watch = [this] {
        MainSceneManager::ShowRewardedVideo(
            [this](RewardedVideoEvent result) {
                if (result == RewardedVideoEvent::Rewarded) GainMoney();
            },
            kMoneyPlacement);
    };
    const auto ticket = [this] {
        const GameDatas* datas = Datas();
        // The count is read when the ticket is used, not when the popup opens, because it may have
        // changed in between.
        if (datas == nullptr || datas->totalSkipItTokens() == 0) return;
        ApplicationManager::RemoveSkipTokens(1);
        GainMoney();
    };
    chooser->Init(watch, ticket, kMoneyPlacement, {});
}

void GaragePanel::GainMoney() {
    if (const GameConfig* config = GameServices::Current().config) {
        ApplicationManager::AddSoftCurrency(config->game.softGainByMoneyRV);
    }
    // The larger balance may now cover the price, in which case the offer turns usable and the
    // coins button goes away.
    UpdatePage();
}

void GaragePanel::OnBackButtonPressed() {
    if (CanClick()) HidePanel();
}

// Returns false whether or not the panel leaves: the way out is the slide started by HidePanel,
// which opens the next panel itself.
bool GaragePanel::OnBackAction() {
    if (CanClick()) HidePanel();
    return false;
}

void GaragePanel::HidePanel() {
    // Blocking comes first: a second back press during the slide finds CanClick false and does not
    // start another SlideOut.
    BlockClicks(true);
    SetActive(m_freeMoneyRVBtn, false);
    if (CarPreview* preview = m_carPreview.get()) preview->HidePreview();
    StartRoutine(SlideOut());
}

engine::Routine GaragePanel::SlideOut() {
    // Unlike the lambda in ShowPanel, this sets no starting position, so a group caught while
    // sliding in leaves from where it is.
    const auto slide = [](engine::ui::RectTransform* rect, glm::vec2 to, float duration,
                          engine::Tween& tween) {
        tween.Kill();
        if (rect != nullptr)
            tween = engine::ui::UiTweens::AnchorPos(*rect, to, duration).SetEase(engine::Ease::OutQuad);
    };
    slide(m_rightBtnContainer.get(), m_rightBtnsStartPoses[0], kRightDuration, m_rightTween);
    slide(m_bottomContainer.get(), {0.0f, kBottomHiddenY}, kBottomDuration, m_bottomTween);
    slide(m_backBtnRectTfm.get(), {-m_quitBtnPos.x, m_quitBtnPos.y}, kBackDuration, m_backTween);
    slide(m_statsContainer.get(), {0.0f, kStatsHiddenY}, kStatsDuration, m_statsTween);
    co_await engine::Wait{kStatsDuration};
    // Tested after the wait, as the manager may have gone in the meantime.
    if (!UIManager) co_return;
    UIManager->OpenPanel<MainPanel>();
    // Has to follow OpenPanel, so that the main panel is the current one when the root is set.
    UIManager->SetCurrentPanelAsRoot();
}

namespace {

using engine::Object;
namespace Palette = UiLook::Palette;

constexpr glm::vec2 kStatsPanelPlace{330.0f, 40.0f};
constexpr glm::vec2 kStatsPanelSize{560.0f, 580.0f};
constexpr glm::vec2 kSideButtonSize{300.0f, 130.0f};
constexpr float kGaugeWidth = 480.0f;
constexpr float kGaugeHeight = 36.0f;
// One gauge takes 86 units: a 36 unit bar, 38 for the title and 12 of spacing. The three start
// 100, 186 and 272 below the box's top and end at 358 of its 580, leaving the rest to the offers.
constexpr float kGaugeStep = 86.0f;

/// The stats the catalogue's gauges show, in its order.
constexpr std::array<const char*, 3> kStatNames{"SPEED", "POWER", "GRIP"};

/// An empty rectangle grown from its parent's left edge: a bar whose width is its value.
engine::ui::RectTransform& LeftBar(Object& track, const std::string& name, glm::vec4 color) {
    Object& bar = UiBuilder::Widget(track, name, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, kGaugeHeight});
    auto& image = bar.AddComponent<engine::ui::Image>();
    image.color = color;
    image.cornerRadius = kGaugeHeight * 0.5f;
    image.raycastTarget = false;
    return UiBuilder::Rect(bar);
}

CarStatGauge& Gauge(Object& parent, int k) {
    const float top = -100.0f - kGaugeStep * static_cast<float>(k);
    Object& o = UiBuilder::Widget(parent, std::string("Gauge_") + kStatNames[static_cast<std::size_t>(k)],
                                  {0.5f, 1.0f}, {0.0f, top}, {kGaugeWidth, kGaugeStep});
    auto& gauge = o.AddComponent<CarStatGauge>();
    engine::ui::Text& title =
        UiBuilder::Label(o, "Title", kStatNames[static_cast<std::size_t>(k)], UiLook::TextStyle::Caption,
                         {0.0f, 1.0f}, {0.0f, 0.0f}, {kGaugeWidth, kGaugeStep - kGaugeHeight - 12.0f});
    title.alignment = engine::TextAlign::Left;
    title.color = Palette::kTextDim;
    gauge.m_titleTxt = title;
    Object& track = UiBuilder::Widget(o, "Track", {0.0f, 0.0f}, {0.0f, 6.0f}, {kGaugeWidth, kGaugeHeight});
    auto& trackImage = track.AddComponent<engine::ui::Image>();
    trackImage.color = Palette::kBackdrop;
    trackImage.cornerRadius = kGaugeHeight * 0.5f;
    trackImage.raycastTarget = false;
    // Preview is added before Current and so draws under it: only the part by which the next level
    // exceeds the present one stays visible.
    gauge.m_previewGaugeRect =
        LeftBar(track, "Preview", {Palette::kSuccess.r, Palette::kSuccess.g, Palette::kSuccess.b, 0.35f});
    engine::ui::RectTransform& current = LeftBar(track, "Current", Palette::kSuccess);
    gauge.m_currentGaugeRect = current;
    engine::ui::Image& white =
        UiBuilder::Stretched(current.object(), "White").AddComponent<engine::ui::Image>();
    // A child of the current bar, the white layer covers just the filled part. Its alpha starts at
    // 0, so it is unseen until something raises it.
    white.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    white.cornerRadius = kGaugeHeight * 0.5f;
    white.raycastTarget = false;
    gauge.m_upgradeWhiteImg = white;
    engine::ui::Image& gradient =
        UiBuilder::Stretched(track, "MovingGradient").AddComponent<engine::ui::Image>();
    gradient.color = glm::vec4(0.0f);
    gradient.gradient = engine::ui::GradientDirection::Horizontal;
    gradient.gradientColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    gradient.cornerRadius = kGaugeHeight * 0.5f;
    gradient.raycastTarget = false;
    gauge.m_upgradeMovingGradientImg = gradient;
    Object& sparks =
        UiBuilder::Widget(track, "UpgradeFx", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(kGaugeHeight));
    gauge.m_upgradeFx =
        sparks.AddComponent<engine::ui::UiParticles>(RewardBursts::Sparkles(Palette::kSuccess));
    gauge.m_fullWidth = kGaugeWidth;
    return gauge;
}

PushButton& SideButton(Object& group, const std::string& name, const std::string& caption, float y,
                       std::string_view icon) {
    PushButton& button = UiBuilder::Button(group, name, caption, UiLook::ButtonRole::Secondary, {0.5f, 1.0f},
                                           {0.0f, y}, kSideButtonSize);
    UiBuilder::ButtonIcon(button, icon);
    return button;
}

/// The price on a coin under a short caption: the upgrade and buy offers.
PushButton& OfferButton(Object& parent, const std::string& name, const std::string& caption) {
    PushButton& button =
        UiBuilder::Button(parent, name, "0", UiLook::ButtonRole::Main, {0.5f, 0.5f}, {0.0f, 0.0f});
    UiBuilder::ButtonIcon(button, IconPainter::kCoin);
    Object& face = *button.m_animationTransform->Find("Face");
    const float height = UiLook::kButtonSize.y;
    auto& price = UiBuilder::Rect(*face.Find("Label"));
    // Makes room for the caption above the price: at a button height of 100, the label's
    // sizeDelta.y is -45 and its offset -16, while the caption takes 40 at the top.
    price.sizeDelta.y = -0.45f * height;
    price.anchoredPosition.y = -0.16f * height;
    engine::ui::Text& title =
        UiBuilder::Label(face, "Caption", caption, UiLook::TextStyle::Caption, {1.0f, 1.0f},
                         {-UiLook::kSpacing, -10.0f}, {260.0f, 0.4f * height});
    title.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.85f);
    return button;
}

void BuildStats(GaragePanel& panel, Object& safe) {
    // Stretched over the whole safe area, so the slides can use {0, 0} as the resting place while
    // the box keeps its own offset inside.
    Object& stats = UiBuilder::Stretched(safe, "StatsContainer");
    panel.m_statsContainer = UiBuilder::Rect(stats);
    Object& box =
        UiBuilder::Panel(stats, "StatsPanel", {0.5f, 0.5f}, kStatsPanelPlace, kStatsPanelSize).object();
    panel.m_carNameTxt = UiBuilder::Label(box, "CarName", "", UiLook::TextStyle::Heading, {0.5f, 1.0f},
                                          {0.0f, -UiLook::kSpacing}, {kStatsPanelSize.x - 60.0f, 70.0f});
    // The place in this array decides which stat a gauge shows: UpdatePage feeds gauge `k` with
    // entry `k` of the car's list, so kStatNames has to follow that order.
    for (int k = 0; k < static_cast<int>(kStatNames.size()); ++k)
        panel.m_statsGaugeArray.emplace_back(Gauge(box, k));
    Object& offers = UiBuilder::Widget(box, "StatBtnContainer", {0.5f, 0.0f}, {0.0f, UiLook::kSpacing},
                                       UiLook::kButtonSize);
    panel.m_statBtnContainer = offers;
    panel.m_upgradeBtn = OfferButton(offers, "UpgradeButton", "UPGRADE");
    PushButton& buy = OfferButton(offers, "BuyButton", "BUY");
    panel.m_buyNewCarBtn = buy;
    // Takes the same rectangle as the offers' container. UpdatePage shows it for an owned car at
    // the top level, when that container is hidden.
    engine::ui::Text& max = UiBuilder::Label(box, "MaxLevel", "MAX LEVEL", UiLook::TextStyle::Heading,
                                             {0.5f, 0.0f}, {0.0f, UiLook::kSpacing}, UiLook::kButtonSize);
    max.color = Palette::kCoin;
    panel.m_maxLevelGO = max.object();
    panel.m_maxLevelGO->SetActive(false);
}

}  // namespace

GaragePanel& GaragePanel::Build(Object& canvas) {
    Object& root = UiBuilder::Stretched(canvas, "GaragePanel");
    // Switched off before the component is added, so the panel does not show while its references
    // are still being filled.
    root.SetActive(false);
    auto& panel = root.AddComponent<GaragePanel>();
    Object& safe = UiBuilder::PanelFrame(root, "GARAGE");
    PushButton& back = UiBuilder::BackButton(safe);
    panel.m_backButton = back;
    panel.m_backBtnRectTfm = UiBuilder::Rect(back.object());

    BuildStats(panel, safe);

    Object& right = UiBuilder::Widget(safe, "RightButtons", {1.0f, 0.5f}, {-UiLook::kMargin, 40.0f},
                                      {kSideButtonSize.x, 2.0f * kSideButtonSize.y + UiLook::kSpacing});
    panel.m_rightBtnContainer = UiBuilder::Rect(right);
    PushButton& shop = SideButton(right, "ShopButton", "SHOP", 0.0f, IconPainter::kGift);
    panel.m_shopTabBtn = shop;
    panel.m_shopNotificationGO =
        UiBuilder::Icon(shop.object(), "Badge", {1.0f, 1.0f}, {18.0f, 18.0f}, glm::vec2(64.0f),
                        IconPainter::kNotificationBadge, Palette::kDanger)
            .object();
    panel.m_shopNotificationGO->SetActive(false);
    panel.m_freeMoneyRVBtn = SideButton(right, "FreeMoneyButton", "COINS",
                                        -(kSideButtonSize.y + UiLook::kSpacing), IconPainter::kRewardedVideo);
    // front() needs at least one icon in the list, which the ButtonIcon call in SideButton has to
    // provide.
    panel.m_freeMoneyRVBtn->m_icons.front()->object().AddComponent<RVTicketIconReplacer>();
    panel.m_freeMoneyRVBtn->object().SetActive(false);

    Object& bottom = UiBuilder::Widget(safe, "BottomContainer", {0.5f, 0.0f}, {0.0f, 0.0f},
                                       {UiLook::kReferenceCanvas.x - 2.0f * UiLook::kMargin, 270.0f});
    panel.m_bottomContainer = UiBuilder::Rect(bottom);
    // The layout group places the buttons, so the sibling order set in CreateButtons becomes the
    // order on screen.
    auto& row = UiBuilder::Stretched(bottom, "GarageBtns").AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.spacing = 36.0f;
    row.childAlignment = {0.5f, 0.5f};
    panel.m_garageBtnParent = row.object();

    // Over everything of the panel: the panel starts with clicks blocked, until it is shown.
    panel.m_blockClickGO = UiBuilder::Backdrop(root, "BlockClick", glm::vec4(0.0f)).object();
    return panel;
}

}  // namespace Tarvo
