/*
 * Builds and drives one item tile for the shop. Build assembles the widgets and SetButtonInfo
 * binds a catalogue item, storing its kind, claim type and index. With those three values each
 * refresh asks GameDatas whether the item is owned and equipped, so the tile caches neither
 * answer. Clicking an owned tile goes through EquipItem, which stores the choice and raises
 * UpdateAllBtnAction; the listener added in Awake then reruns UpdateBtnStatus. A celebrated unlock
 * ends in the same EquipItem.
 */
#include "UI/Panels/SkinBtn.h"

#include <algorithm>
#include <cstdint>

#include "Core/GameDatas.h"
#include "Core/UnlockableContentScriptable.h"
#include "UI/CompactNumber.h"
#include "UI/IconPainter.h"
#include "UI/Panels/ShopPanel.h"
#include "UI/Panels/UnlockCelebration.h"
#include "UI/PushButton.h"
#include "UI/SpriteLibrary.h"
#include "UI/RewardBursts.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo {

namespace {

// Looked up afresh on every call and may be null, so each caller checks it.
GameDatas* Datas() { return GameServices::Current().datas; }

/// A locked item's picture is dimmed under its reason.
constexpr glm::vec4 kLockedTint{0.42f, 0.45f, 0.55f, 1.0f};

}  // namespace

void SkinBtn::Awake() {
    Listen(UpdateAllBtnAction, [this] { UpdateBtnStatus(); });
    // The only subscription to clicks. A null button is skipped silently, so m_pushBtn has to be
    // set before the tile wakes.
    if (PushButton* button = m_pushBtn.get()) Listen(button->onClick, [this] { OnClickBtn(); });
}

// Keeps the address of the item, which must therefore outlive the tile's use of it. The refresh
// comes last because it reads the kind, claim type, index and sprite set here.
void SkinBtn::SetButtonInfo(const UnlockableContentScriptable& content) {
    m_content = &content;
    m_type = content.contentType;
    m_claimType = content.claimType;
    const GameDatas* datas = Datas();
    const int index = datas != nullptr ? datas->GetContentIndex(content) : -1;
    // A negative index, as when there is no data, is stored as 0, so later lookups never receive a
    // negative one.
    m_itemIndex = index < 0 ? 0 : index;
    if (engine::ui::Image* icon = m_icon.get(); icon != nullptr && SpriteLibrary::Has(content.icon)) {
        icon->sprite = SpriteLibrary::Get(content.icon);
    }
    if (engine::ui::Text* name = m_nameText.get()) name->text = content.name;
    UpdateBtnStatus();
}

bool SkinBtn::IsUnlocked() const {
    const GameDatas* datas = Datas();
    return datas != nullptr && datas->IsContentUnlocked(m_type, m_itemIndex, m_claimType);
}

// Compares the index with the selection of the tile's own kind, since indices of different kinds
// overlap. Without data nothing counts as equipped.
bool SkinBtn::IsEquiped() const {
    const GameDatas* datas = Datas();
    if (datas == nullptr) return false;
    switch (m_type) {
        case UnlockableContentType::BODY: return datas->selectedBody() == m_itemIndex;
        case UnlockableContentType::WHEEL: return datas->selectedWheel() == m_itemIndex;
        case UnlockableContentType::FLAG: return datas->selectedFlag() == m_itemIndex;
        case UnlockableContentType::FX: return datas->selectedFx() == m_itemIndex;
        case UnlockableContentType::CAR: return datas->selectedCar() == m_itemIndex;
    }
    return false;
}

// Shows at most one of five overlays: the name if owned, otherwise the reason matching the claim
// type. A locked item with some other claim type shows none. The selector is set independently of
// these.
void SkinBtn::UpdateBtnStatus() {
    const bool owned = IsUnlocked();
    SetActive(m_infoContainer, owned);
    SetActive(m_lockContainer, !owned && m_claimType == ClaimType::Shop);
    SetActive(m_rvCache, !owned && m_claimType == ClaimType::RV);
    SetActive(m_trophyCache, !owned && m_claimType == ClaimType::Tournament);
    SetActive(m_missionContainer, !owned && m_claimType == ClaimType::Mission);
    SetActive(m_selector, IsEquiped());
    // Without a texture the image keeps the colour it was built with.
    if (engine::ui::Image* icon = m_icon.get(); icon != nullptr && icon->sprite.texture) {
        icon->color = owned ? glm::vec4(1.0f) : kLockedTint;
    }
    // The price belongs to the kind's random unlock, not to this item, and can change as more
    // items are owned, so it is rewritten at each refresh. It must not be negative: the unsigned
    // cast would turn -1 into a huge number.
    if (engine::ui::Text* price = m_priceText.get(); price != nullptr && !owned) {
        price->text = CompactNumber(static_cast<std::uint64_t>(ShopPanel::RandomUnlockPrice(m_type)));
    }
}

// Does not check ownership; OnClickBtn does that before calling. The selection is stored before
// the event is raised because the refresh reads it back.
void SkinBtn::EquipItem() {
    if (GameDatas* datas = Datas()) datas->SetCurrentUnlockableContent(m_type, m_itemIndex);
    // Equipping only marks the data dirty; the request writes it a second later, so a quit keeps the choice.
    GameServices::Current().Save();
    UpdateAllBtnAction.Raise();
}

void SkinBtn::OnClickBtn() {
    if (IsEquiped() || !IsUnlocked()) return;
    EquipItem();
}

// Nothing here marks the item as owned. Equipping is handed to the celebration as a callback that
// captures this tile, so the tile must still exist when it runs.
void SkinBtn::UnlockAndEquipNewItem() {
    GameServices::Current().Sound("Unlock Content");
    StartRoutine(UnlockCelebration::Play(SetCanClickAction, m_unlockFx, m_unlockPS, m_pushBtn, m_punch,
                                         [this] { EquipItem(); }));
}

namespace {

using engine::Object;
namespace Palette = UiLook::Palette;

constexpr glm::vec4 kTileColor{0.20f, 0.27f, 0.45f, 1.0f};

/// Coloured sparks bursting from a tile as its item unlocks (canvas units at 100 per metre).
engine::ParticleSystemDef CelebrationBurst() {
    engine::ParticleSystemDef def = RewardBursts::Starburst(Palette::kAccent, 0.22f, 200.0f, 0.0f);
    def.duration = 0.25f;
    // Alpha falls from 1 to 0 over a spark's life, so sparks fade out rather than vanish.
    def.colorOverLifetime = engine::ColorGradient::Between(glm::vec4(1.0f, 1.0f, 0.6f, 1.0f), glm::vec4(1, 1, 1, 0));
    return def;
}

/// The reason a locked item shows over its dimmed picture: an icon and a short caption along the bottom.
Object& Reason(Object& content, const std::string& name, std::string_view sprite, glm::vec4 color,
               const std::string& caption, glm::vec2 size, engine::ui::Text** text = nullptr) {
    Object& reason = UiBuilder::Stretched(content, name);
    // Scales with the tile: a height of 140 gives an icon of 47.6 units.
    const float icon = 0.34f * size.y;
    UiBuilder::Icon(reason, "Icon", {1.0f, 1.0f}, {-12.0f, -12.0f}, glm::vec2(icon), sprite, color).raycastTarget =
        false;
    auto& label = UiBuilder::Label(reason, "Caption", caption, UiLook::TextStyle::Number, {0.5f, 0.0f}, {0.0f, 8.0f},
                                   {size.x - 24.0f, 0.24f * size.y});
    label.color = color;
    // Long reasons ("TOURNAMENT") shrink to the tile rather than spill over its neighbours.
    label.minFontSize = 0.3f * label.fontSize;
    // Lets the caller rewrite the caption later, as the lock overlay does with its price.
    if (text != nullptr) *text = &label;
    return reason;
}

}  // namespace

// Returns the tile still inactive and with no item bound; Awake waits until the caller activates
// it.
SkinBtn& SkinBtn::Build(Object& parent, const std::string& name, glm::vec2 size) {
    PushButton& button =
        UiBuilder::Button(parent, name, "", UiLook::ButtonRole::Secondary, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Object& o = button.object();
    // Asleep until its parts are wired: it joins the button's clicks when it wakes.
    o.SetActive(false);
    auto& skin = o.AddComponent<SkinBtn>();
    skin.m_pushBtn = button;
    Object& content = *button.m_animationTransform;
    // Found by name and used unchecked, as is ShineMask below, so the button builder must keep
    // creating both.
    Object& face = *content.Find("Face");
    face.GetComponent<engine::ui::Image>()->color = kTileColor;
    // Tiles do not shine; the resting highlight would only show as a hairline at their edge.
    face.Find("ShineMask")->SetActive(false);

    // Behind the face: the glow of the celebration and the rim of the equipped item.
    auto& glow = UiBuilder::Stretched(content, "UnlockFX", -22.0f).AddComponent<engine::ui::Image>();
    glow.color = Palette::kCoin;
    // The radius grows by the same 22 units as the outline, keeping the corners parallel to the
    // tile's.
    glow.cornerRadius = UiLook::kCornerRadius + 22.0f;
    glow.raycastTarget = false;
    glow.object().SetSiblingIndex(0);
    glow.object().SetActive(false);
    skin.m_unlockFx = glow.object();
    auto& rim = UiBuilder::Stretched(content, "Selector", -9.0f).AddComponent<engine::ui::Image>();
    rim.color = Palette::kSuccess;
    rim.cornerRadius = UiLook::kCornerRadius + 9.0f;
    rim.raycastTarget = false;
    // Glow at 0 and rim at 1 push the face to 2, so both draw beneath it. The glow reaches 22
    // units out and the rim 9, leaving 13 units of glow visible around an equipped tile.
    rim.object().SetSiblingIndex(1);
    skin.m_selector = rim.object();
    // A child of the rim, so it appears and disappears with the selector.
    UiBuilder::Icon(rim.object(), "Tick", {0.0f, 1.0f}, {-14.0f, 14.0f}, glm::vec2(0.3f * size.y), IconPainter::kTick,
                    Palette::kSuccess)
        .raycastTarget = false;

    // The shorter side less 40 units: a 147 by 140 tile gets a 100 unit picture, raised by 14 to
    // leave room for the caption.
    const float picture = std::min(size.x, size.y) - 40.0f;
    auto& icon = UiBuilder::Icon(face, "Icon", {0.5f, 0.5f}, {0.0f, 0.1f * size.y}, glm::vec2(picture),
                                 Palette::kPanelInset);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    skin.m_icon = icon;

    Object& info = UiBuilder::Stretched(face, "Info");
    skin.m_nameText = &UiBuilder::Label(info, "Name", "", UiLook::TextStyle::Caption, {0.5f, 0.0f}, {0.0f, 6.0f},
                                        {size.x - 24.0f, 0.22f * size.y});
    skin.m_nameText->color = Palette::kText;
    skin.m_infoContainer = info;
    engine::ui::Text* price = nullptr;
    // Built with an empty caption, which UpdateBtnStatus fills with the price through m_priceText.
    skin.m_lockContainer = Reason(face, "Lock", IconPainter::kLock, Palette::kCoin, "", size, &price);
    skin.m_priceText = price;
    UiBuilder::Icon(*skin.m_lockContainer, "Coin", {0.0f, 0.0f}, {10.0f, 10.0f}, glm::vec2(0.2f * size.y),
                    IconPainter::kCoin, Palette::kCoin)
        .raycastTarget = false;
    skin.m_rvCache = Reason(face, "Video", IconPainter::kRewardedVideo, Palette::kText, "VIDEO", size);
    skin.m_trophyCache = Reason(face, "Trophy", IconPainter::kCup, Palette::kCoin, "TOURNAMENT", size);
    skin.m_missionContainer = Reason(face, "Mission", IconPainter::kMissionBadge, Palette::kAccent, "MISSION", size);

    // Attached to the button's own object rather than its animated content, so the sparks do not
    // follow that transform.
    Object& burst = UiBuilder::Widget(o, "Sparks", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(60.0f));
    skin.m_unlockPS = burst.AddComponent<engine::ui::UiParticles>(CelebrationBurst());
    return skin;
}

}  // namespace Tarvo
