/*
 * Shows one item and, on a claim, unlocks it, equips it if ticked, saves, and closes after a short
 * celebration. Init takes the item, its titles and the button names; it reads name tables that
 * Awake fills, so the popup must have woken before Init is called. OnShow resets the tick, the
 * clicks and the effects for each showing. Claim and decline meet in StartClosing, which leads
 * through the "Close" animation to OnCloseAE, where the claim type decides how the popup ends. The
 * click blocker is the state they share: once an answer is given it refuses further presses until
 * the next OnShow.
 */
#include "UI/Popups/ItemUnlockPopup.h"

#include "Core/GameDatas.h"
#include "UI/Animation/PopAnimation.h"
#include "UI/Animation/Rotate.h"
#include "UI/Animation/TriggerAnimator.h"
#include "UI/IconPainter.h"
#include "UI/PushButton.h"
#include "UI/RewardBursts.h"
#include "UI/SpriteLibrary.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"

namespace Tarvo {

namespace {

using engine::Object;
namespace Palette = UiLook::Palette;

/// The buttons' object names by claim type; Included and Complimentary items are never handed over by a popup
/// today, their rows only keep every claim type named.
const ItemUnlockPopup::ButtonNames kClaimBtnNames{
    "ItemUnlock_ShopType_RV_ClaimBtn",       "ItemUnlock_RVType_RV_ClaimBtn",
    "ItemUnlock_TournamentType_RV_ClaimBtn", "ItemUnlock_StatsPanelType_RV_ClaimBtn",
    "ItemUnlock_IncludedType_RV_ClaimBtn",   "ItemUnlock_ComplimentaryType_RV_ClaimBtn"};
// Init uses the claim type's number as the index into this table and the other two, so the order
// of the entries has to match the enum's values.
const ItemUnlockPopup::ButtonNames kLoseItBtnNames{
    "ItemUnlock_ShopType_NoThanksBtn",       "ItemUnlock_RVType_NoThanksBtn",
    "ItemUnlock_TournamentType_NoThanksBtn", "ItemUnlock_StatsPanelType_NoThanksBtn",
    "ItemUnlock_IncludedType_NoThanksBtn",   "ItemUnlock_ComplimentaryType_NoThanksBtn"};
const ItemUnlockPopup::ButtonNames kAutoEquipBtnNames{
    "ItemUnlock_ShopType_autoEquipBtn",       "ItemUnlock_RVType_autoEquipBtn",
    "ItemUnlock_TournamentType_autoEquipBtn", "ItemUnlock_StatsPanelType_autoEquipBtn",
    "ItemUnlock_IncludedType_autoEquipBtn",   "ItemUnlock_ComplimentaryType_autoEquipBtn"};

/// s from the claim to the closing.
constexpr float kCelebration = 1.5f;

void Rename(const engine::Ref<PushButton>& button, const std::string& name) {
    if (PushButton* b = button.get()) b->object().SetName(name);
}

}  // namespace

void ItemUnlockPopup::Awake() {
    AClosablePopup::Awake();
    if (PushButton* b = m_autoEquipBtn.get()) {
        Listen(b->onClick, [this] {
            // The picture's visibility is itself the stored choice: no separate flag exists, and
            // OnClaim reads it back through isAutoEquipTicked.
            if (CanClick()) SetActive(m_tickAutoEquipGO, !isAutoEquipTicked());
        });
    }
    if (PushButton* b = m_claimBtn.get()) {
        Listen(b->onClick, [this] {
            if (CanClick()) OnClaim();
        });
    }
    if (PushButton* b = m_loseItBtn.get()) {
        Listen(b->onClick, [this] {
            if (CanClick()) OnDecline();
        });
    }
    m_claimBtnNames = kClaimBtnNames;
    m_loseItBtnNames = kLoseItBtnNames;
    m_autoEquipBtnNames = kAutoEquipBtnNames;
}

void ItemUnlockPopup::Init(ClaimType type, const UnlockableContentScriptable& content, AUIManager* /*uiManager*/,
                           bool p_isOneTimeOffer) {
    SetActive(m_classicTitleGO, !p_isOneTimeOffer);
    SetActive(m_oneTimeOfferTitleGO, p_isOneTimeOffer);
    // A type outside the six rows leaves the buttons with the names they have. The cast to size_t
    // also turns a negative value into a huge one, so the single comparison covers both ends.
    const auto row = static_cast<std::size_t>(type);
    if (row < kClaimTypeCount) NameButtons(m_autoEquipBtnNames[row], m_claimBtnNames[row], m_loseItBtnNames[row]);
    if (PushButton* claim = m_claimBtn.get()) claim->object().SetActive(true);
    m_claimType = type;
    m_unlockItemType = content.contentType;
    const GameDatas* datas = GameServices::Current().datas;
    // A negative index, from missing save data or an item the catalogue does not hold, does not
    // stop the popup from opening; OnClaim tests it again before it unlocks, equips or saves.
    m_unlockableContentId = datas != nullptr ? datas->GetContentIndex(content) : -1;
    if (m_unlockableContentId < 0) engine::Log::Debug("Item popup: ", content.name, " is not in the catalogue");
    // The white tint replaces the dim placeholder colour set in Layout, which would otherwise
    // darken the artwork. An icon name without a sprite leaves the picture and its colour as they
    // were.
    if (engine::ui::Image* icon = m_icon.get(); icon != nullptr && SpriteLibrary::Has(content.icon)) {
        icon->sprite = SpriteLibrary::Get(content.icon);
        icon->color = glm::vec4(1.0f);
    }
    if (engine::ui::Text* name = m_nameText.get()) name->text = content.name;
}

void ItemUnlockPopup::NameButtons(const std::string& autoEquip, const std::string& claim, const std::string& loseIt) {
    Rename(m_autoEquipBtn, autoEquip);
    Rename(m_claimBtn, claim);
    Rename(m_loseItBtn, loseIt);
}

void ItemUnlockPopup::OnShow() {
    // The last closing left clicks blocked, so a reused popup would ignore every button without
    // this.
    BlockClicks(false);
    // Equipping is the default on each showing; a tick cleared last time does not carry over.
    SetActive(m_tickAutoEquipGO, true);
    if (PushButton* loseIt = m_loseItBtn.get()) loseIt->object().SetActive(false);
    if (engine::ui::UiParticles* ps = m_particleSystem.get()) {
        ps->Stop(true);
        ps->Play();
    }
    // OnHide kills the punch wherever it stands, so the icon may still be off its normal size from
    // the last showing.
    if (engine::ui::Image* icon = m_icon.get()) icon->object().transform().SetLocalScale(glm::vec3(1.0f));
    if (TriggerAnimator* animator = m_animator.get()) animator->SetTrigger("Show");
}

void ItemUnlockPopup::OnHide() {
    m_iconPunch.Kill();
    if (engine::ui::UiParticles* ps = m_claimPS.get()) ps->Stop(true);
}

bool ItemUnlockPopup::CanClick() const { return !ActiveSelf(m_blockClickGO); }

bool ItemUnlockPopup::isAutoEquipTicked() const { return ActiveSelf(m_tickAutoEquipGO); }

void ItemUnlockPopup::BlockClicks(bool block) { SetActive(m_blockClickGO, block); }

void ItemUnlockPopup::OnClaim() {
    // Blocked before anything else, so that a second press during the celebration cannot unlock
    // again or start another closing.
    BlockClicks(true);
    GameServices& services = GameServices::Current();
    // An item outside the catalogue (logged by Init) is not handed over: the popup only closes.
    if (GameDatas* datas = services.datas; datas != nullptr && m_unlockableContentId >= 0) {
        // Unlocks first, then equips, and saves last, so that one write covers both changes.
        datas->UnlockContent(m_unlockItemType, m_unlockableContentId);
        if (isAutoEquipTicked()) datas->SetCurrentUnlockableContent(m_unlockItemType, m_unlockableContentId);
        // Written now, not a second later: a player who quits right after claiming keeps the item.
        datas->SaveDatas();
    }
    services.Sound("Unlock Content");
    services.Haptic("Success");
    if (engine::ui::Image* icon = m_icon.get()) {
        engine::Transform& transform = icon->object().transform();
        // An earlier punch is ended and its scale undone first, so that the new one starts from
        // full size and not from the middle of a swing.
        m_iconPunch.Kill();
        transform.SetLocalScale(glm::vec3(1.0f));
        m_iconPunch = engine::Tweens::PunchScale(transform, glm::vec3(0.15f, 0.15f, 0.0f), 0.5f, 5, 0.5f);
    }
    if (engine::ui::UiParticles* ps = m_claimPS.get()) {
        ps->Stop(true);
        ps->Play();
    }
    if (object().activeInHierarchy()) StartRoutine(Celebrate());
}

// Takes the same way out as a claim but without the wait, and neither unlocks nor saves anything.
void ItemUnlockPopup::OnDecline() { StartClosing(); }

engine::Routine ItemUnlockPopup::Celebrate() {
    // Leaves the half-second punch and the confetti time to be seen before the window shrinks. The
    // clicks stay blocked from OnClaim onward, so the claim and decline buttons do nothing during
    // the wait.
    co_await engine::Wait{kCelebration};
    StartClosing();
}

void ItemUnlockPopup::StartClosing() {
    // A claim has already blocked clicks; a decline gets its block here, so that a second press
    // cannot restart the animation.
    BlockClicks(true);
    if (TriggerAnimator* animator = m_animator.get()) {
        animator->SetTrigger("Close");
    } else {
        // With no animator nothing would call back at the end of "Close", so the last step is
        // taken directly.
        OnCloseAE();
    }
}

void ItemUnlockPopup::OnCloseAE() {
    if (m_claimType != ClaimType::Tournament) {
        Close();
        return;
    }
    // A nation's prize hands back to the win screen's sequence, which carries on from the podium.
    if (onClosePopupInTournamentAction) onClosePopupInTournamentAction();
    // Runs after the action, which therefore still finds the popup active, and also when no action
    // is set.
    object().SetActive(false);
}

// Works on a popup that already exists, so DailyItemUnlockPopup::Build can give its own derived
// component the same widgets.
void ItemUnlockPopup::Layout(ItemUnlockPopup& popup) {
    Object& root = popup.object();
    constexpr glm::vec2 kWindow{1000.0f, 820.0f};
    Object& window = UiBuilder::PopupFrame(root, "NEW ITEM!", kWindow);
    window.AddComponent<engine::ui::CanvasGroup>();
    // The result of Find is used without a check, so PopupFrame has to keep creating a descendant
    // named "TitleBox".
    popup.m_classicTitleGO = *window.Find("TitleBox");
    Object& offer = UiBuilder::Label(window, "OneTimeOfferTitle", "ONE-TIME OFFER!", UiLook::TextStyle::Heading,
                                     {0.5f, 1.0f}, {0.0f, -UiLook::kSpacing}, {kWindow.x - 300.0f,
                                                                              UiLook::kTitleBarHeight})
                        .object();
    offer.GetComponent<engine::ui::Text>()->color = Palette::kCoin;
    popup.m_oneTimeOfferTitleGO = *offer.parent();
    popup.m_oneTimeOfferTitleGO->SetActive(false);

    // The item on a stage: an inset disc, a slow sunburst behind the picture.
    constexpr float kStage = 340.0f;
    const glm::vec2 stageAt{0.0f, 60.0f};
    engine::ui::Image& stage =
        UiBuilder::Icon(window, "Stage", {0.5f, 0.5f}, stageAt, glm::vec2(kStage), Palette::kPanelInset);
    // Half the side, 340 / 2 = 170, rounds the square into a disc.
    stage.cornerRadius = kStage * 0.5f;
    Object& rays = UiBuilder::Widget(stage.object(), "Rays", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(kStage));
    // The rotation sits on the bars' parent, so one component turns all eight together.
    rays.AddComponent<RotateMovement>().rotationSpeed = 0.4f;
    constexpr int kRays = 8;
    for (int i = 0; i < kRays; ++i) {
        // Each bar is 340 * 0.94 = 319.6 long, a little less than the disc's width, so its ends
        // stay inside the edge.
        engine::ui::Image& ray = UiBuilder::Icon(rays, "Ray" + std::to_string(i), {0.5f, 0.5f}, {0.0f, 0.0f},
                                                 {36.0f, kStage * 0.94f}, glm::vec4(1.0f, 0.84f, 0.3f, 0.5f));
        // A bar runs through the centre and shows as two opposite rays, so half a turn is shared
        // out: 180 / 8 = 22.5 degrees a step, from 0 to 157.5, giving sixteen even rays. Sharing
        // out 360 degrees would lay the last four bars exactly over the first four.
        ray.object().transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f / kRays * static_cast<float>(i)});
    }
    popup.m_particleSystem = UiBuilder::Widget(window, "OpenSparkles", {0.5f, 0.5f}, stageAt, glm::vec2(10.0f))
                                 .AddComponent<engine::ui::UiParticles>(RewardBursts::Sparkles(Palette::kCoin));
    popup.m_icon = UiBuilder::Icon(window, "Icon", {0.5f, 0.5f}, stageAt, glm::vec2(280.0f), Palette::kTextDim);
    popup.m_icon->preserveAspect = true;
    popup.m_nameText = UiBuilder::Label(window, "ItemName", "", UiLook::TextStyle::Heading, {0.5f, 0.5f}, {0.0f, -160.0f},
                     {kWindow.x - 200.0f, 80.0f});

    // The tick and its caption, left of the claim button.
    const float rowY = UiLook::kSpacing * 2.0f;
    // The Shop names given to the three buttons are only starting values; Init renames them for
    // the claim type.
    PushButton& tick = UiBuilder::Button(window, "ItemUnlock_ShopType_autoEquipBtn", "", UiLook::ButtonRole::Secondary,
                                         {0.0f, 0.0f}, {UiLook::kMargin, rowY}, UiLook::kIconButtonSize);
    // The tick hangs under the button's "Face" child, which is looked up without a check and so
    // has to exist in what UiBuilder::Button creates.
    popup.m_tickAutoEquipGO = UiBuilder::Icon(*tick.m_animationTransform->Find("Face"), "Tick", {0.5f, 0.5f},
                                              {0.0f, 0.0f}, glm::vec2(92.0f), IconPainter::kTick, Palette::kSuccess)
                                  .object();
    popup.m_autoEquipBtn = tick;
    UiBuilder::Label(window, "AutoEquip", "EQUIP NOW", UiLook::TextStyle::Body, {0.0f, 0.0f},
                     {UiLook::kMargin + UiLook::kMinTouch + UiLook::kSpacing, rowY}, {250.0f, UiLook::kMinTouch});
    PushButton& claim = UiBuilder::Button(window, "ItemUnlock_ShopType_RV_ClaimBtn", "CLAIM", UiLook::ButtonRole::Main,
                                          {1.0f, 0.0f}, {-UiLook::kMargin, rowY}, {460.0f, 150.0f});
    claim.m_isShining = true;
    popup.m_claimBtn = claim;
    PushButton& loseIt = UiBuilder::Button(window, "ItemUnlock_ShopType_NoThanksBtn", "NO THANKS",
                                           UiLook::ButtonRole::Secondary, {0.5f, 0.0f}, {0.0f, -170.0f});
    loseIt.object().SetActive(false);
    popup.m_loseItBtn = loseIt;
    popup.m_claimPS = UiBuilder::Widget(window, "ClaimConfetti", {0.5f, 0.5f}, stageAt, glm::vec2(10.0f))
                          .AddComponent<engine::ui::UiParticles>(RewardBursts::Confetti());

    auto& animator = root.AddComponent<TriggerAnimator>();
    // The animator lives on the popup's own root, so the captured reference and the callback that
    // uses it belong to the same object.
    PopAnimation{}.Define(animator, window, [&popup] { popup.OnCloseAE(); });
    popup.m_animator = animator;
    // Fully transparent, because it is there to take touches and for its active flag, which
    // CanClick reads, not to be seen.
    popup.m_blockClickGO = UiBuilder::Backdrop(root, "BlockClick", glm::vec4(0.0f)).object();
    popup.m_blockClickGO->SetActive(false);
}

ItemUnlockPopup& ItemUnlockPopup::Build(Object& canvas) {
    Object& root = UiBuilder::Stretched(canvas, "ItemUnlockPopup");
    root.SetActive(false);
    auto& popup = root.AddComponent<ItemUnlockPopup>();
    // Awake hooks up only the buttons it finds set, so Layout has to wire them before the popup
    // first wakes.
    Layout(popup);
    return popup;
}

}  // namespace Tarvo
