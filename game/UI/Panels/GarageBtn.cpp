/*
 * Draws one car of the garage row and turns its clicks into equip requests and notices for the
 * panel. Build lays out the widgets; SetButtonInfo must then bind them to a catalogue entry, since
 * UpdateBtnStatus does nothing without one. Ownership, level and balance are read afresh from
 * GameDatas at each refresh. The buttons share static events: equipping a car raises a refresh
 * that reaches the whole row, and a chosen car's index goes out to whoever listens, so a button
 * needs no pointer to its panel.
 */
#include "UI/Panels/GarageBtn.h"

#include <string>

#include "Core/GameDatas.h"
#include "Core/UnlockableContentScriptable.h"
#include "UI/CompactNumber.h"
#include "UI/IconPainter.h"
#include "UI/Panels/UnlockCelebration.h"
#include "UI/PushButton.h"
#include "UI/RewardBursts.h"
#include "UI/SpriteLibrary.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo {

namespace {

GameDatas* Datas() {
    return GameServices::Current().datas;
}

}  // namespace

void GarageBtn::Awake() {
    Listen(UpdateAllBtnAction, [this] { UpdateBtnStatus(); });
}

// Keeps a pointer to `content`, not a copy, so the entry has to outlive the button. CompareItem
// matches by that address, so an equal copy would not count as the same car.
void GarageBtn::SetButtonInfo(const UnlockableContentScriptable& content, AUIManager* /*uiManager*/) {
    m_content = &content;
    m_type = content.contentType;
    m_claimType = content.claimType;
    const GameDatas* datas = Datas();
    m_itemIndex = datas != nullptr ? std::max(datas->GetContentIndex(content), 0) : 0;
    if (PushButton* button = m_pushBtn.get()) {
        if (SpriteLibrary::Has(content.icon)) button->SetIcon(SpriteLibrary::Get(content.icon));
        Listen(button->onClick, [this] { OnClickBtn(); });
    }
    // Build leaves the info group and the five badges active; this first refresh picks the ones
    // that apply.
    UpdateBtnStatus();
}

bool GarageBtn::IsUnlocked() const {
    const GameDatas* datas = Datas();
    return datas != nullptr && datas->IsContentUnlocked(m_type, m_itemIndex, m_claimType);
}

// Compares indices and does not look at ownership, which is why OnClickBtn asks IsUnlocked as
// well.
bool GarageBtn::IsEquiped() const {
    const GameDatas* datas = Datas();
    return datas != nullptr && datas->selectedCar() == m_itemIndex;
}

void GarageBtn::UpdateBtnStatus() {
    const GameDatas* datas = Datas();
    if (datas == nullptr || m_content == nullptr) return;
    const bool owned = IsUnlocked();
    SetActive(m_infoContainer, owned);
    if (owned) {
        const auto& levels = datas->carLevels();
        const auto i = static_cast<std::size_t>(m_itemIndex);
        if (engine::ui::Text* level = m_levelTxt.get()) {
            // Stored levels count from 0 and the label from 1: a stored 3 reads "LVL 4". A car
            // beyond the end of the list counts as level 0.
            level->text = "LVL " + std::to_string((i < levels.size() ? levels[i] : 0) + 1);
        }
        for (const auto* badge :
             {&m_lockContainer, &m_purchasableContainer, &m_rvCache, &m_trophyCache, &m_missionContainer}) {
            SetActive(*badge, false);
        }
        return;
    }
    const bool shop = m_claimType == ClaimType::Shop;
    // Clamped before the cast, since a negative price would turn into a huge unsigned one. The
    // tests below split at the price itself: for 500, a balance of 499 shows the lock and 500 the
    // purchasable face.
    const auto price = static_cast<std::uint64_t>(std::max(m_content->carPrice, 0));
    if (shop && m_pushBtn) m_pushBtn->SetText(CompactNumber(price));
    SetActive(m_lockContainer, shop && datas->softCurrency() < price);
    SetActive(m_purchasableContainer, shop && datas->softCurrency() >= price);
    SetActive(m_rvCache, m_claimType == ClaimType::RV);
    SetActive(m_trophyCache, m_claimType == ClaimType::Tournament);
    SetActive(m_missionContainer, m_claimType == ClaimType::Mission);
}

void GarageBtn::EquipItem(bool equip) {
    GameDatas* datas = Datas();
    if (!equip || datas == nullptr) return;
    datas->SetCurrentUnlockableContent(UnlockableContentType::CAR, m_itemIndex);
    UpdateAllBtnAction.Raise();
}

void GarageBtn::OnClickBtn() {
    // Equipping comes first, so the panel handles the choice with the driven car already updated.
    // A car not owned skips it but still raises the event, which is how its offer gets shown.
    if (!IsEquiped() && IsUnlocked()) EquipItem(true);
    OnClickGarageBtnAction.Raise(m_itemIndex);
}

void GarageBtn::UnlockAndEquipNewItem() {
    GameDatas* datas = Datas();
    if (datas == nullptr) return;
    // Ownership and selection are recorded before the celebration starts, so they do not depend on
    // it reaching its end. Nothing here charges for the car; the caller has to.
    datas->UnlockContent(UnlockableContentType::CAR, m_itemIndex);
    datas->SetSelectedCar(m_itemIndex);
    StartRoutine(UnlockCelebration::Play(SetCanClickAction, m_unlockFx, m_unlockPS, m_pushBtn, m_punch, [this] {
        GameServices::Current().Sound("Unlock Content");
        // Called directly, not through OnClickBtn: the car is already selected above, so IsEquiped
        // would hold and a click would skip the equip. The event after it makes the panel move the
        // frame and the tick.
        EquipItem(true);
        OnClickGarageBtnAction.Raise(m_itemIndex);
    }));
}

namespace {

using engine::Object;
namespace Palette = UiLook::Palette;

constexpr glm::vec2 kButtonSize{210.0f, 210.0f};
constexpr float kBadgeSize = 56.0f;
constexpr float kPriceHeight = 54.0f;

/// A badge in a corner of the face: the reason a car is locked, or the tick of the driven one.
Object& Badge(Object& face, const std::string& name, std::string_view sprite, glm::vec4 fallback,
              glm::vec2 corner) {
    // The inset points into the face: 10 left from a right-hand corner, 10 right from a left-hand
    // one. Its y part is always downward, so it suits top corners only.
    const glm::vec2 inset{corner.x > 0.5f ? -10.0f : 10.0f, -10.0f};
    return UiBuilder::Icon(face, name, corner, inset, glm::vec2(kBadgeSize), sprite, fallback).object();
}

/// The price along the bottom of the face, a coin before it, in `color`; its label joins the button's texts.
Object& PriceLine(PushButton& button, Object& face, const std::string& name, glm::vec4 color) {
    Object& line =
        UiBuilder::Widget(face, name, {0.5f, 0.0f}, {0.0f, 10.0f}, {kButtonSize.x - 20.0f, kPriceHeight});
    UiBuilder::Icon(line, "Coin", {0.0f, 0.5f}, {6.0f, 0.0f}, glm::vec2(kPriceHeight - 8.0f),
                    IconPainter::kCoin, Palette::kCoin);
    engine::ui::Text& price =
        UiBuilder::Label(line, "Price", "", UiLook::TextStyle::Number, {1.0f, 0.5f}, {-6.0f, 0.0f},
                         {kButtonSize.x - 20.0f - kPriceHeight - 12.0f, kPriceHeight});
    price.color = color;
    // Both price lines of a button register here, so one SetText in UpdateBtnStatus serves
    // whichever of them is shown.
    button.m_texts.emplace_back(price);
    return line;
}

/// A short reason under the picture, for cars a price does not buy on the button.
Object& Reason(Object& face, const std::string& name, std::string_view sprite, glm::vec4 color,
               const std::string& text) {
    Object& group = UiBuilder::Stretched(face, name);
    Badge(group, "Icon", sprite, color, {0.0f, 1.0f});
    UiBuilder::Label(group, "Reason", text, UiLook::TextStyle::Caption, {0.5f, 0.0f}, {0.0f, 12.0f},
                     {kButtonSize.x - 20.0f, kPriceHeight - 10.0f})
        .color = color;
    return group;
}

}  // namespace

GarageBtn& GarageBtn::Build(Object& parent, int index) {
    PushButton& button =
        UiBuilder::Button(parent, "GaragePanel_GarageBtn" + std::to_string(index), "",
                          UiLook::ButtonRole::Secondary, {0.0f, 0.5f}, {0.0f, 0.0f}, kButtonSize);
    Object& o = button.object();
    o.AddComponent<engine::ui::LayoutElement>().preferredSize = kButtonSize;
    auto& garageBtn = o.AddComponent<GarageBtn>();
    garageBtn.m_pushBtn = button;

    // Under the face: the celebration's glow, then the highlight's frame.
    engine::ui::Image& glow = UiBuilder::Stretched(o, "UnlockFx", -26.0f).AddComponent<engine::ui::Image>();
    glow.color = {Palette::kCoin.r, Palette::kCoin.g, Palette::kCoin.b, 0.75f};
    // The radius grows by the same 26 units as the rectangle, which keeps the rounded corners
    // parallel to the face's. The frame does the same with 10.
    glow.cornerRadius = UiLook::kCornerRadius + 26.0f;
    glow.raycastTarget = false;
    glow.object().SetAsFirstSibling();
    glow.object().SetActive(false);
    garageBtn.m_unlockFx = glow.object();
    engine::ui::Image& frame =
        UiBuilder::Stretched(o, "Highlighted", -10.0f).AddComponent<engine::ui::Image>();
    frame.color = Palette::kAccent;
    frame.cornerRadius = UiLook::kCornerRadius + 10.0f;
    frame.raycastTarget = false;
    // Index 1 puts the frame just above the glow, which took index 0, and still below the face.
    frame.object().SetSiblingIndex(1);
    frame.object().SetActive(false);
    garageBtn.highlightedGO = frame.object();

    Object& face = *button.m_animationTransform->Find("Face");
    // The picture gets 186 by 132 units: 54 of the height go to the price or level line and 24 to
    // padding.
    engine::ui::Image& icon =
        UiBuilder::Icon(face, "Icon", {0.5f, 1.0f}, {0.0f, -12.0f},
                        {kButtonSize.x - 24.0f, kButtonSize.y - kPriceHeight - 24.0f}, glm::vec4(1.0f));
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    button.m_icons.emplace_back(icon);

    Object& info = UiBuilder::Stretched(face, "Info");
    garageBtn.m_levelTxt = UiBuilder::Label(info, "Level", "", UiLook::TextStyle::Caption, {0.5f, 0.0f},
                                            {0.0f, 12.0f}, {kButtonSize.x - 20.0f, kPriceHeight - 10.0f});
    garageBtn.m_infoContainer = info;

    // Locked: the face dims under the lock, so a glance tells owned from not.
    Object& lock = UiBuilder::Stretched(face, "Lock");
    engine::ui::Image& dim = UiBuilder::Stretched(lock, "Dim").AddComponent<engine::ui::Image>();
    dim.color = Palette::kVeil;
    dim.cornerRadius = UiLook::kCornerRadius;
    dim.raycastTarget = false;
    Badge(lock, "LockIcon", IconPainter::kLock, Palette::kTextDim, {0.0f, 1.0f});
    PriceLine(button, lock, "PriceLine", Palette::kTextDim);
    garageBtn.m_lockContainer = lock;
    Object& purchasable = UiBuilder::Stretched(face, "Purchasable");
    PriceLine(button, purchasable, "PriceLine", Palette::kCoin);
    garageBtn.m_purchasableContainer = purchasable;

    garageBtn.m_rvCache = Reason(face, "RvCache", IconPainter::kRewardedVideo, Palette::kText, "VIDEO");
    garageBtn.m_trophyCache = Reason(face, "TrophyCache", IconPainter::kCup, Palette::kCoin, "CUP");
    garageBtn.m_missionContainer =
        Reason(face, "MissionContainer", IconPainter::kMissionBadge, Palette::kText, "MISSION");
    garageBtn.equippedTickGO =
        Badge(face, "EquippedTick", IconPainter::kTick, Palette::kSuccess, {1.0f, 1.0f});
    // The garage panel's Highlight switches the tick; UpdateBtnStatus leaves it alone.
    garageBtn.equippedTickGO->SetActive(false);

    Object& burst = UiBuilder::Widget(o, "UnlockPS", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(80.0f));
    garageBtn.m_unlockPS = burst.AddComponent<engine::ui::UiParticles>(RewardBursts::Confetti());
    return garageBtn;
}

}  // namespace Tarvo
