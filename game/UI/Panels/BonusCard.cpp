/*
 * Builds a bonus card as nested objects and runs its turn from face down to face up. Moving, idle
 * bobbing and flipping each act on their own layer, so they can overlap without writing the same
 * value. SetReward has to come before Reveal: Reveal fills the front faces and fires a trigger,
 * and the flip animation calls TurnFaceUp when the card is edge-on. Taps leave as events while the
 * card is unclaimed, and OnEnable puts everything back for another round.
 */
#include "UI/Panels/BonusCard.h"

#include <algorithm>
#include <string>

#include "Core/UnlockableContentScriptable.h"
#include "UI/Animation/TriggerAnimator.h"
#include "UI/IconPainter.h"
#include "UI/PushButton.h"
#include "UI/RVTicketIconReplacer.h"
#include "UI/SpriteLibrary.h"
#include "UI/UiBuilder.h"
#include "engine/core/Object.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

namespace {

using engine::Object;
namespace ui = engine::ui;
namespace Palette = UiLook::Palette;

constexpr glm::vec2 kCardSize{340.0f, 480.0f};
constexpr glm::vec2 kTakeTooSize{380.0f, 120.0f};
/// The face colours: a warm cream for items, gold for amounts.
constexpr glm::vec4 kItemFace{0.98f, 0.95f, 0.88f, 1.0f};
constexpr glm::vec4 kGemsFace{1.0f, 0.76f, 0.20f, 1.0f};
/// How far the idle bounce lifts a card, and how long one lift takes (s).
constexpr float kIdleLift = 14.0f;
constexpr float kIdleLiftTime = 0.6f;
/// The zoomed card's scale.
constexpr float kZoomScale = 1.35f;

/// A card face: a rounded panel with an inner frame, so it reads as printed card stock.
Object& Face(Object& parent, const std::string& name, glm::vec4 color, glm::vec4 frame) {
    ui::Image& face = UiBuilder::Panel(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize, color);
    face.raycastTarget = false;
    // The frame sits 18 units inside the panel, with a smaller corner radius so that its curve
    // follows the outer one.
    auto& inset = UiBuilder::Stretched(face.object(), "Frame", 18.0f).AddComponent<ui::Image>();
    inset.color = frame;
    inset.cornerRadius = UiLook::kCornerRadius - 10.0f;
    inset.raycastTarget = false;
    return face.object();
}

void BuildBack(BonusCard& card, Object& flipper) {
    Object& back = Face(flipper, "BackFace", Palette::kSecondary, glm::vec4(0.16f, 0.40f, 0.80f, 1.0f));
    UiBuilder::Icon(back, "Gift", {0.5f, 0.5f}, {0.0f, 40.0f}, glm::vec2(150.0f), IconPainter::kGift, Palette::kCoin)
        .raycastTarget = false;
    UiBuilder::Label(back, "Mark", "?", UiLook::TextStyle::Title, {0.5f, 0.0f}, {0.0f, 50.0f}, {200.0f, 110.0f});
    card.m_backFaceGO = back;
}

void BuildFronts(BonusCard& card, Object& flipper) {
    Object& itemFace = Face(flipper, "ItemFace", kItemFace, glm::vec4(1.0f));
    card.m_itemImg = UiBuilder::Icon(itemFace, "ItemImage", {0.5f, 0.5f}, {0.0f, 30.0f}, glm::vec2(260.0f),
                                     Palette::kTextDim);
    card.m_itemImg->raycastTarget = false;
    ui::Text& itemLabel = UiBuilder::Label(itemFace, "Label", "NEW ITEM", UiLook::TextStyle::Heading, {0.5f, 0.0f},
                                           {0.0f, 36.0f}, {280.0f, 80.0f});
    itemLabel.color = Palette::kAccent;
    itemFace.SetActive(false);

    Object& gemsFace = Face(flipper, "GemsFace", kGemsFace, glm::vec4(1.0f, 0.86f, 0.42f, 1.0f));
    UiBuilder::Icon(gemsFace, "Coin", {0.5f, 0.5f}, {0.0f, 50.0f}, glm::vec2(200.0f), IconPainter::kCoin,
                    Palette::kCoin)
        .raycastTarget = false;
    card.m_gemValueTxt = UiBuilder::Label(gemsFace, "Amount", "+0", UiLook::TextStyle::Title, {0.5f, 0.0f},
                                          {0.0f, 40.0f}, {300.0f, 120.0f});
    gemsFace.SetActive(false);
    // TurnFaceUp uses the reward type's numeric value as an index into this list, so the order
    // here has to match the enum's: item first, gems second.
    card.m_frontFaceGOArray = {itemFace, gemsFace};
}

/// The whole card takes the tap: a clear image over the faces.
PushButton& PickButton(Object& flipper) {
    Object& o = UiBuilder::Widget(flipper, "BonusCard_PickBtn", {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
    auto& catcher = o.AddComponent<ui::Image>();
    // Alpha 0 hides the image, yet it stays a touch target, unlike the face images, which have
    // theirs turned off.
    catcher.color = glm::vec4(0.0f);
    auto& button = o.AddComponent<PushButton>();
    // The button animates the flipper, since its own image is invisible and pressing it alone
    // would show nothing.
    button.m_animationTransform = flipper;
    return button;
}

}  // namespace

BonusCard& BonusCard::Build(Object& home, int index) {
    auto& card = home.AddComponent<BonusCard>();
    card.m_btnIndex = index;
    card.m_cardParentRect = UiBuilder::Rect(home);
    // The order of nesting is home, Card, Bounce, Flipper. Card may be moved to another parent,
    // while home stays put and is where OnEnable brings it back.
    Object& moving = UiBuilder::Widget(home, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
    card.m_cardTfm = UiBuilder::Rect(moving);
    Object& bob = UiBuilder::Stretched(moving, "Bounce");
    card.m_bounceRect = UiBuilder::Rect(bob);
    Object& flipper = UiBuilder::Stretched(bob, "Flipper");
    card.m_cardAnimator = flipper.AddComponent<TriggerAnimator>();
    BuildBack(card, flipper);
    BuildFronts(card, flipper);
    card.m_mainCardPushBtn = PickButton(flipper);

    // The offset runs from centre to centre: half the card (240), half the button (60) and one
    // spacing, which leaves a gap of one spacing between them.
    card.m_RVBtnPos = {0.0f, -kCardSize.y * 0.5f - kTakeTooSize.y * 0.5f - UiLook::kSpacing};
    PushButton& takeToo = UiBuilder::Button(home, "BonusCard_TakeTooBtn", "TAKE IT", UiLook::ButtonRole::Main,
                                            {0.5f, 0.5f}, card.m_RVBtnPos, kTakeTooSize);
    // The video's icon turns into a ticket's while the player owns one.
    UiBuilder::ButtonIcon(takeToo, IconPainter::kRewardedVideo).object().AddComponent<RVTicketIconReplacer>();
    takeToo.m_isShining = true;
    card.m_AnotherCardFreeRVBtn = takeToo;
    card.m_AnotherCardFreeRVBtnRect = UiBuilder::Rect(takeToo.object());
    // Comes last because it needs the animator assigned above; without one it defines nothing.
    card.DefineAnimations();
    return card;
}

void BonusCard::DefineAnimations() {
    TriggerAnimator* animator = m_cardAnimator.get();
    if (animator == nullptr) return;
    // The animator keeps these lambdas and runs them later, so they hold Refs and test them
    // instead of trusting a raw this.
    engine::Ref<BonusCard> self = this;
    engine::Ref<Object> flipperRef = animator->object();
    // Edge-on halfway: the card is squeezed to nothing across and a little taller, as a turning card looks.
    const auto flip = [self, flipperRef](engine::Sequence& s, glm::vec3 end, float outTime) {
        engine::Transform& t = flipperRef->transform();
        // The first half takes 0.14 s and stretches to 1.08 times the final height: 1.08 for a
        // plain flip, about 1.46 for a zoom to 1.35. The floor of 1 keeps a smaller end scale from
        // shrinking the card here.
        s.Append(engine::Tweens::Scale(t, glm::vec3(0.0f, 1.08f * std::max(end.y, 1.0f), 1.0f), 0.14f)
                     .SetEase(engine::Ease::InSine));
        // The faces are swapped while the width is 0, so the change is never seen. Moving this
        // callback would make the picture jump.
        s.AppendCallback([self] {
            if (self) self->TurnFaceUp();
        });
        s.Append(engine::Tweens::Scale(t, end, outTime).SetEase(engine::Ease::OutBack));
    };
    animator->Define("Bounce", [flipperRef](engine::Sequence& s) {
        if (flipperRef) s.Append(engine::Tweens::PunchScale(flipperRef->transform(), glm::vec3(0.12f), 0.4f, 6, 0.5f));
    });
    animator->Define("Flip", [flip, flipperRef](engine::Sequence& s) {
        if (flipperRef) flip(s, glm::vec3(1.0f), 0.22f);
    });
    animator->Define("FlipReset", [flip, flipperRef](engine::Sequence& s) {
        if (!flipperRef) return;
        // Drops any scale left by a zoom, so the flip starts from normal size. Despite the
        // trigger's name the card ends face up, because the shared flip calls TurnFaceUp.
        flipperRef->transform().SetLocalScale(glm::vec3(1.0f));
        flip(s, glm::vec3(1.0f), 0.22f);
    });
    animator->Define("Zoom", [self, flip, flipperRef](engine::Sequence& s) {
        if (!flipperRef) return;
        flip(s, glm::vec3(kZoomScale, kZoomScale, 1.0f), 0.4f);
        // Runs once the card has reached full size, 0.14 + 0.4 = 0.54 s after the trigger.
        s.AppendCallback([self] {
            if (self) self->OnZoomFinished();
        });
    });
}

void BonusCard::Awake() {
    if (PushButton* pick = m_mainCardPushBtn.get()) {
        Listen(pick->onClick, [this] {
            // The claim is checked at the tap, not when subscribing, so one subscription serves
            // every round.
            if (!isClaimed) onClickAndRevealAction.Raise(m_btnIndex);
        });
    }
    if (PushButton* takeToo = m_AnotherCardFreeRVBtn.get()) {
        Listen(takeToo->onClick, [this] {
            if (!isClaimed) onTryGetFreeRVAction.Raise(*this);
        });
    }
}

void BonusCard::OnEnable() {
    isClaimed = false;
    ui::RectTransform* card = m_cardTfm.get();
    if (card != nullptr) {
        // Running tweens go first, or a move still under way would overwrite the position set
        // below. That position is relative to the parent, so it is set after the card is back
        // under home.
        engine::Tween::KillAll(card->object());
        if (ui::RectTransform* home = m_cardParentRect.get()) card->object().SetParent(&home->object(), false);
        card->anchoredPosition = glm::vec2(0.0f);
    }
    if (TriggerAnimator* animator = m_cardAnimator.get()) animator->object().transform().SetLocalScale(glm::vec3(1.0f));
    SetActive(m_mainCardPushBtn, true);
    // Shows the back and forgets the reward, so a fresh SetReward is needed before the next
    // reveal.
    ClearReward();
    m_takeTooSlide.Kill();
    SetActive(m_AnotherCardFreeRVBtn, false);
    if (ui::RectTransform* rect = m_AnotherCardFreeRVBtnRect.get()) {
        rect->anchoredPosition = m_RVBtnPos + glm::vec2(0.0f, kRVBtnRise);
    }
}

// Stops the endless bob and clears its flag; with the flag still set, the next SetLoopBounce(true)
// would return early and the card would not move.
void BonusCard::OnDisable() { SetLoopBounce(false); }

void BonusCard::SetReward(ECardRewardType type, int gems, const UnlockableContentScriptable* itemHeld) {
    rewardType = type;
    gemValue = gems;
    // An item passed along with another reward type is dropped, so Reveal cannot put its picture
    // on the card.
    item = type == ECardRewardType::ITEM ? itemHeld : nullptr;
}

void BonusCard::ClearReward() {
    rewardType.reset();
    gemValue = 0;
    item = nullptr;
    for (const auto& face : m_frontFaceGOArray) SetActive(face, false);
    SetActive(m_backFaceGO, true);
}

void BonusCard::Reveal(std::string_view trigger) {
    // Both fronts are filled whatever the type, since TurnFaceUp shows just one of them. A value
    // of 50 reads "+50".
    if (ui::Text* text = m_gemValueTxt.get()) text->text = "+" + std::to_string(gemValue);
    ui::Image* picture = m_itemImg.get();
    // A missing item or an icon the library does not have leaves the picture untouched. White
    // replaces the dim placeholder tint so that the sprite keeps its own colours.
    if (picture != nullptr && item != nullptr && SpriteLibrary::Has(item->icon)) {
        picture->sprite = SpriteLibrary::Get(item->icon);
        picture->color = glm::vec4(1.0f);
    }
    SetTrigger(trigger);
}

void BonusCard::TurnFaceUp() {
    // With no reward set the card keeps its back showing, even though the flip itself still plays.
    if (!rewardType) return;
    const auto shown = static_cast<std::size_t>(*rewardType);
    for (std::size_t i = 0; i < m_frontFaceGOArray.size(); ++i) SetActive(m_frontFaceGOArray[i], i == shown);
    SetActive(m_backFaceGO, false);
}

void BonusCard::SetTrigger(std::string_view trigger) {
    if (TriggerAnimator* animator = m_cardAnimator.get()) animator->SetTrigger(trigger);
}

void BonusCard::SetLoopBounce(bool on) {
    // Asking again for the current state must not restart the bob, which would make the card jump.
    if (on == m_loopBounce) return;
    m_loopBounce = on;
    m_idle.Kill();
    ui::RectTransform* bob = m_bounceRect.get();
    if (bob == nullptr) return;
    // A bob killed midway would leave the card lifted by up to 14 units, so it is levelled both
    // when stopping and before starting.
    bob->anchoredPosition = glm::vec2(0.0f);
    if (!on) return;
    // Loops without end between 0 and 14, each way taking 0.6 s, so a full cycle is 1.2 s. It runs
    // until SetLoopBounce kills it.
    m_idle = ui::UiTweens::AnchorPosY(*bob, kIdleLift, kIdleLiftTime)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

// Swaps the ordinary pick for the extra offer: the card stops taking taps, and the button slides
// from kRVBtnRise off its place to m_RVBtnPos in the given time. Repeating the call starts the
// slide afresh.
void BonusCard::OfferTakeToo(float duration) {
    SetActive(m_mainCardPushBtn, false);
    PushButton* takeToo = m_AnotherCardFreeRVBtn.get();
    ui::RectTransform* rect = m_AnotherCardFreeRVBtnRect.get();
    if (takeToo == nullptr || rect == nullptr) return;
    takeToo->object().SetActive(true);
    m_takeTooSlide.Kill();
    rect->anchoredPosition = m_RVBtnPos + glm::vec2(0.0f, kRVBtnRise);
    m_takeTooSlide = ui::UiTweens::AnchorPos(*rect, m_RVBtnPos, duration).SetEase(engine::Ease::OutQuad);
}

// Called by the Zoom sequence. Listeners hear of the finished zoom before the closing bounce is
// triggered.
void BonusCard::OnZoomFinished() {
    SetActive(m_AnotherCardFreeRVBtn, false);
    onCardZoomFinishedAction.Raise();
    SetTrigger("Bounce");
}

}  // namespace Tarvo
