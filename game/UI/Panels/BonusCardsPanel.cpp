/*
 * Runs a showing of the three cards from the first pick to the next level. A pick assigns all
 * rewards, flips the other cards and zooms the picked one; the end of the zoom brings up the claim
 * buttons, and claiming pays out and offers the remaining cards for a video or a ticket. Each of
 * those goes through the same zoom and claim steps again. The selected card is the state that
 * links these steps, so it has to be set before a zoom starts, and the click blocker keeps taps
 * out while a sequence runs.
 */
#include "UI/Panels/BonusCardsPanel.h"

#include "Core/ApplicationManager.h"
#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "Core/MainSceneManager.h"
#include "UI/AUIManager.h"
#include "UI/Panels/BonusCard.h"
#include "UI/Popups/FreeTokenClaimPopup.h"
#include "UI/Popups/WouldYouRatherPopup.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

namespace {

namespace ui = engine::ui;
using Type = BonusCard::ECardRewardType;

/// Where a claimed card flies to (anchored y under the zoom parent, canvas units): off the top of the screen.
constexpr float kFlyAwayY = 2200.0f;

// Null when no configuration is loaded, so callers must test the result.
const GameSettings* Game() {
    const GameConfig* config = GameServices::Current().config;
    return config != nullptr ? &config->game : nullptr;
}

}  // namespace

// Takes the authored colour, size and positions before anything animates them; the later resets
// and tweens all use these copies as their resting values.
void BonusCardsPanel::Awake() {
    AUIPanel::Awake();
    if (ui::Image* modal = m_zoomModal.get()) m_zoomModalColor = modal->color;
    if (ui::RectTransform* buttons = m_zoomBtnContainerRect.get()) m_zoomBtnContainerPos = buttons->anchoredPosition;
    if (ui::RectTransform* banner = m_bannerMaskRectTfm.get()) m_bannerSize = banner->sizeDelta;
    for (std::size_t i = 0; i < m_bonusCardsRectArray.size(); ++i) {
        if (ui::RectTransform* rect = m_bonusCardsRectArray[i].get()) m_cardStartPos[i] = rect->anchoredPosition;
    }
    Listen(BonusCard::onClickAndRevealAction, [this](int index) { Pick(index); });
    Listen(BonusCard::onTryGetFreeRVAction, [this](BonusCard& card) { TakeToo(card); });
    Listen(BonusCard::onCardZoomFinishedAction, [this] { OnZoomFinished(); });
    if (PushButton* get = m_getBtn.get()) Listen(get->onClick, [this] { Get(); });
    if (PushButton* next = m_continueBtn.get()) Listen(next->onClick, [this] { Continue(); });
    if (PushButton* equip = m_autoEquipBtn.get()) Listen(equip->onClick, [this] { ToggleAutoEquip(); });
}

// The blocker object's active state is itself the flag, so there is no separate boolean to keep in
// step with it.
bool BonusCardsPanel::CanClick() const { return !ActiveSelf(m_blockClickGO); }

void BonusCardsPanel::BlockClicks(bool block) { SetActive(m_blockClickGO, block); }

engine::Random& BonusCardsPanel::random() const { return m_random != nullptr ? *m_random : engine::Random::Global(); }

// Gives null for an index outside 0 to 2, so an index from an event can be passed in unchecked.
BonusCard* BonusCardsPanel::Card(int index) const {
    return index >= 0 && index < 3 ? m_bonusCardArray[static_cast<std::size_t>(index)].get() : nullptr;
}

// Puts back whatever the last showing changed. Clearing the stakes also turns their `shuffled`
// flag off, which means plain mode until PrepareStakes sets it again.
void BonusCardsPanel::OnShow() {
    const GameSettings* game = Game();
    m_claimedOnce = false;
    m_currentCardSelected.Reset();
    m_stakes = {};
    if (ui::RectTransform* banner = m_bannerMaskRectTfm.get()) {
        m_bannerTween.Kill();
        banner->sizeDelta = {m_bannerSize.x, 0.0f};
        m_bannerTween = ui::UiTweens::Size(*banner, m_bannerSize, 1.5f).SetEase(engine::Ease::OutQuad);
    }
    StartRoutine(StartIdleBounce());
    const bool shuffled = game != nullptr && game->areBonusCardsShuffled;
    if (shuffled) StartRoutine(ShuffleShow());
    SetActive(m_continueBtn, false);
    if (ui::Text* text = m_continueBtnText.get()) text->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    if (ui::Image* modal = m_zoomModal.get()) {
        modal->color = glm::vec4(glm::vec3(m_zoomModalColor), 0.0f);
        modal->object().SetActive(false);
    }
    if (ui::CanvasGroup* buttons = m_zoomBtnCanvasGroup.get()) {
        buttons->alpha = 0.0f;
        buttons->object().SetActive(false);
    }
    // In plain mode the cards can be tapped at once. In shuffled mode they stay blocked until
    // ShuffleShow ends, by which time the stakes are set.
    BlockClicks(shuffled);
}

// The cards start bouncing 0.1, 0.25 and 0.4 seconds after the panel is shown.
engine::Routine BonusCardsPanel::StartIdleBounce() {
    co_await engine::Wait{0.1f};
    for (int i = 0; i < 3; ++i) {
        if (BonusCard* card = Card(i)) card->SetLoopBounce(true);
        if (i < 2) co_await engine::Wait{0.15f};
    }
}

// Fixes one item and two amounts for the whole showing, so the rewards dealt after the pick are
// the ones the player saw before the shuffle. Card 0 shows the small amount, card 1 the item or,
// with none left, the big amount, and card 2 the big amount.
void BonusCardsPanel::PrepareStakes() {
    const GameSettings* game = Game();
    GameDatas* datas = GameServices::Current().datas;
    if (game == nullptr) return;
    m_stakes.shuffled = true;
    m_stakes.item = datas != nullptr && datas->HasRandomUnlockableContentRemaining()
                        ? datas->SelectRandomUnlockableContent()
                        : nullptr;
    m_stakes.bigGemValue = BonusCardDraw::RandomEntry(game->bonusCardGemBigRewardAvailableArray, random());
    m_stakes.smallGemValue = BonusCardDraw::RandomEntry(game->bonusCardGemSmallRewardAvailableArray, random());
    if (BonusCard* card = Card(0)) card->SetReward(Type::GEMS, m_stakes.smallGemValue, nullptr);
    if (BonusCard* card = Card(1)) {
        if (m_stakes.item != nullptr) {
            card->SetReward(Type::ITEM, 0, m_stakes.item);
        } else {
            card->SetReward(Type::GEMS, m_stakes.bigGemValue, nullptr);
        }
    }
    if (BonusCard* card = Card(2)) card->SetReward(Type::GEMS, m_stakes.bigGemValue, nullptr);
}

engine::Routine BonusCardsPanel::ShuffleShow() {
    // After the cards' own when-shown reset, which clears what they hold.
    co_await engine::NextFrame{};
    PrepareStakes();
    co_await engine::Wait{1.0f};
    // The faces turn up 1.15, 1.3 and 1.45 seconds after the stakes are prepared, then stay
    // readable for three seconds.
    for (int i = 0; i < 3; ++i) {
        co_await engine::Wait{0.15f};
        if (BonusCard* card = Card(i)) card->Reveal("FlipReset");
    }
    co_await engine::Wait{3.0f};
    const auto slideX = [this](int card, float x) {
        if (ui::RectTransform* rect = m_bonusCardsRectArray[static_cast<std::size_t>(card)].get()) {
            ui::UiTweens::AnchorPosX(*rect, x, 1.0f).SetEase(engine::Ease::OutQuad);
        }
    };
    // Cards 0 and 2 slide onto card 1, which is already in the middle, so all three are stacked
    // there.
    slideX(0, m_cardStartPos[1].x);
    slideX(2, m_cardStartPos[1].x);
    co_await engine::Wait{1.0f};
    if (BonusCard* card = Card(2)) card->SetTrigger("Bounce");
    co_await engine::Wait{0.5f};
    // The stack opens in a new order: card 0 goes to the right place, card 1 to the left, and card
    // 2 stays in the middle.
    slideX(0, m_cardStartPos[2].x);
    slideX(1, m_cardStartPos[0].x);
    co_await engine::Wait{1.0f};
    // Each card jumps back to its own place, so its index matches its position again when tapped.
    // The cards forget their rewards but `m_stakes` keeps them, and AssignRewards deals them anew
    // at the pick.
    for (std::size_t i = 0; i < 3; ++i) {
        if (ui::RectTransform* rect = m_bonusCardsRectArray[i].get()) rect->anchoredPosition = m_cardStartPos[i];
        if (BonusCard* card = m_bonusCardArray[i].get()) {
            card->ClearReward();
            card->SetLoopBounce(false);
            card->SetLoopBounce(true);
        }
    }
    BlockClicks(false);
}

void BonusCardsPanel::AssignRewards(int picked) {
    const GameSettings* game = Game();
    if (game == nullptr) return;
    // Plain mode chooses the item only now, at the pick; shuffled mode must keep the one already
    // shown.
    if (!m_stakes.shuffled) {
        GameDatas* datas = GameServices::Current().datas;
        m_stakes.item = datas != nullptr && datas->HasRandomUnlockableContentRemaining()
                            ? datas->SelectRandomUnlockableContent()
                            : nullptr;
    }
    const auto rewards = BonusCardDraw::Assign(picked, m_stakes, *game, random());
    for (int i = 0; i < 3; ++i) {
        const BonusCardDraw::Reward& reward = rewards[static_cast<std::size_t>(i)];
        if (BonusCard* card = Card(i)) card->SetReward(reward.type, reward.gemValue, reward.item);
    }
}

void BonusCardsPanel::Pick(int index) {
    BonusCard* card = Card(index);
    // The selection stays set until the next showing, so this path works once per showing; further
    // cards can only be had through TakeToo.
    if (!CanClick() || card == nullptr || m_currentCardSelected) return;
    BlockClicks(true);
    // Must come before PickSequence, whose reveals display what the cards hold.
    AssignRewards(index);
    m_currentCardSelected = card;
    StartRoutine(PickSequence(index));
}

// The picked card is revealed last. With card 1 picked, card 0 flips at 0.15 seconds, card 2 at
// 0.3, and card 1 zooms at 0.8.
engine::Routine BonusCardsPanel::PickSequence(int picked) {
    if (BonusCard* card = Card(picked)) card->SetTrigger("Bounce");
    for (int i = 0; i < 3; ++i) {
        if (i == picked) continue;
        co_await engine::Wait{0.15f};
        if (BonusCard* card = Card(i)) card->Reveal("Flip");
    }
    co_await engine::Wait{0.5f};
    if (BonusCard* card = Card(picked)) ZoomOn(*card);
}

void BonusCardsPanel::ShowModal() {
    ui::Image* modal = m_zoomModal.get();
    if (modal == nullptr) return;
    modal->object().SetActive(true);
    // A fade-out from an earlier claim may still hold this tween, and the two would pull the
    // colour in opposite directions.
    m_modalTween.Kill();
    m_modalTween = ui::UiTweens::Color(*modal, m_zoomModalColor, 0.5f);
}

void BonusCardsPanel::MoveToZoom(BonusCard& card) {
    ui::RectTransform* rect = card.m_cardTfm.get();
    ui::RectTransform* parent = m_zoomedCardParent.get();
    if (rect == nullptr || parent == nullptr) return;
    // From where it shows now: the offset of its centre from the zoom parent's, as last laid out.
    const glm::vec2 from = rect->rect().center() - parent->rect().center();
    rect->object().SetParent(&parent->object(), false);
    rect->anchoredPosition = from;
    ui::UiTweens::AnchorPos(*rect, glm::vec2(0.0f), 1.0f).SetEase(engine::Ease::OutQuad);
}

// Shared by the first pick and both ways of taking another card. It returns at once; the flow
// resumes in OnZoomFinished, which works on `m_currentCardSelected` and not on `card`, so callers
// set that first.
void BonusCardsPanel::ZoomOn(BonusCard& card) {
    BlockClicks(true);
    ShowModal();
    MoveToZoom(card);
    card.SetLoopBounce(false);
    card.Reveal("Zoom");
}

void BonusCardsPanel::OnZoomFinished() {
    BonusCard* card = m_currentCardSelected.get();
    // The event is class-wide and does not say which card sent it, so a panel that is hidden or
    // has no selection ignores it.
    if (card == nullptr || !object().activeInHierarchy()) return;
    BlockClicks(false);
    const bool item = card->rewardType == Type::ITEM;
    if (card->rewardType) {
        // The effects are indexed by reward type, so the array must follow the order of the enum:
        // item first, then gems.
        if (ui::UiParticles* reveal = m_revealPSArray[static_cast<std::size_t>(*card->rewardType)].get()) {
            reveal->Stop(true);
            reveal->Play();
        }
    }
    SetActive(m_autoEquipBtn, item);
    // The tick goes back on at each zoom, so a choice made for one card does not carry over to the
    // next.
    SetActive(m_autoEquipTickGO, true);
    ui::CanvasGroup* group = m_zoomBtnCanvasGroup.get();
    ui::RectTransform* buttons = m_zoomBtnContainerRect.get();
    if (group == nullptr || buttons == nullptr) return;
    group->object().SetActive(true);
    group->alpha = 1.0f;
    m_zoomBtnTween.Kill();
    // The buttons drop into place from 300 units above.
    buttons->anchoredPosition = m_zoomBtnContainerPos + glm::vec2(0.0f, 300.0f);
    m_zoomBtnTween = ui::UiTweens::AnchorPos(*buttons, m_zoomBtnContainerPos, 0.4f).SetEase(engine::Ease::OutQuad);
}

// The tick's visibility is the setting itself; Claim reads it to decide whether to equip the item.
void BonusCardsPanel::ToggleAutoEquip() {
    if (engine::Object* tick = m_autoEquipTickGO.get()) tick->SetActive(!tick->activeSelf());
}

void BonusCardsPanel::Get() {
    BonusCard* card = m_currentCardSelected.get();
    if (!CanClick() || card == nullptr || card->isClaimed) return;
    // The reward is granted before the animation starts, so it does not depend on the routine
    // reaching its end. Blocking taps then covers the time until `isClaimed` is set.
    Claim(*card);
    BlockClicks(true);
    StartRoutine(ClaimSequence());
}

// The pick is saved through the application: an unlock and a currency change both ask for the deferred save.
void BonusCardsPanel::Claim(BonusCard& card) {
    GameDatas* datas = GameServices::Current().datas;
    if (card.rewardType == Type::ITEM && card.item != nullptr && datas != nullptr) {
        datas->UnlockContent(*card.item);
        // Equipping comes before the save, so the save request covers both changes.
        if (ActiveSelf(m_autoEquipTickGO)) datas->SetCurrentUnlockableContent(*card.item);
        GameServices::Current().Save();
    } else if (card.gemValue > 0) {
        ApplicationManager::AddSoftCurrency(static_cast<std::uint64_t>(card.gemValue));
    }
}

engine::Routine BonusCardsPanel::ClaimSequence() {
    // The routine keeps its own reference, so its later steps stay on this card even if the
    // panel's selection changes during a wait.
    engine::Ref<BonusCard> selected = m_currentCardSelected;
    if (BonusCard* card = selected.get()) card->SetTrigger("Bounce");
    if (ui::UiParticles* claim = m_claimPS.get()) {
        claim->Stop(true);
        claim->Play();
    }
    const bool item = selected && selected->rewardType == Type::ITEM;
    GameServices::Current().Sound(item ? "Unlock Content" : "Coin");
    co_await engine::Wait{0.5f};
    if (ui::Image* modal = m_zoomModal.get()) {
        m_modalTween.Kill();
        // The callback holds a reference to the object and tests it, as the object may be gone
        // when the fade ends.
        engine::Ref<engine::Object> modalObject = modal->object();
        m_modalTween = ui::UiTweens::Color(*modal, glm::vec4(glm::vec3(m_zoomModalColor), 0.0f), 0.5f)
                           .OnComplete([modalObject] {
                               if (modalObject) modalObject->SetActive(false);
                           });
    }
    if (ui::CanvasGroup* group = m_zoomBtnCanvasGroup.get()) {
        m_zoomBtnFade.Kill();
        engine::Ref<engine::Object> groupObject = group->object();
        m_zoomBtnFade = ui::UiTweens::Fade(*group, 0.0f, 0.2f).SetEase(engine::Ease::Linear).OnComplete([groupObject] {
            if (groupObject) groupObject->SetActive(false);
        });
    }
    if (BonusCard* card = selected.get(); card != nullptr && card->m_cardTfm) {
        ui::UiTweens::AnchorPosY(*card->m_cardTfm, kFlyAwayY, 0.6f).SetEase(engine::Ease::InSine);
    }
    // Shorter than the 0.6 second flight, so the next step begins while the card is still leaving.
    co_await engine::Wait{0.35f};
    // Only the first claim of a showing grows the banner, offers the other two cards 0.2 seconds
    // apart and brings in the continue button. Later claims go straight to the check below.
    if (!m_claimedOnce) {
        m_claimedOnce = true;
        if (ui::RectTransform* banner = m_bannerMaskRectTfm.get()) {
            m_bannerTween.Kill();
            m_bannerTween = ui::UiTweens::Size(*banner, m_bannerSize + glm::vec2(0.0f, 100.0f), 0.4f)
                                .SetEase(engine::Ease::OutQuad);
        }
        for (int i = 0; i < 3; ++i) {
            BonusCard* card = Card(i);
            if (card == nullptr || card == selected.get()) continue;
            card->OfferTakeToo(0.4f);
            co_await engine::Wait{0.2f};
        }
        if (PushButton* next = m_continueBtn.get()) next->object().SetActive(true);
        if (ui::Text* text = m_continueBtnText.get()) {
            m_continueTween.Kill();
            m_continueTween = ui::UiTweens::Fade(*text, 0.7f, 1.0f).SetEase(engine::Ease::Linear);
        }
    }
    if (BonusCard* card = selected.get()) card->isClaimed = true;
    bool all = true;
    // A missing card counts as unclaimed, so the panel then moves on only through the continue
    // button.
    for (const auto& card : m_bonusCardArray) all = all && card && card->isClaimed;
    if (all) {
        Continue();
    } else {
        BlockClicks(false);
    }
}

void BonusCardsPanel::TakeToo(BonusCard& card) {
    if (!CanClick() || card.isClaimed || !UIManager) return;
    WouldYouRatherPopup* chooser = UIManager->GetPopup<WouldYouRatherPopup>();
    if (chooser == nullptr) return;
    // The player may answer much later, so the callbacks hold references and do nothing if the
    // panel or the card has gone.
    engine::Ref<BonusCardsPanel> self = this;
    engine::Ref<BonusCard> target = card;
    chooser->Init(
        [self, target] {
            if (self && target) self->WatchToTakeToo(*target);
        },
        [self, target] {
            if (self && target) self->TicketToTakeToo(*target);
        },
        kTakeTooPlacement, nullptr);
}

void BonusCardsPanel::WatchToTakeToo(BonusCard& card) {
    m_currentCardSelected = card;
    engine::Ref<BonusCardsPanel> self = this;
    engine::Ref<BonusCard> target = card;
    const bool started = MainSceneManager::ShowRewardedVideo(
        [self, target](RewardedVideoEvent event) {
            BonusCardsPanel* panel = self.get();
            if (panel == nullptr) return;
            // The card zooms only on a reward with the card still there; in any other case taps
            // are allowed again.
            if (event == RewardedVideoEvent::Rewarded && target) {
                panel->ZoomOn(*target);
            } else {
                panel->BlockClicks(false);
            }
        },
        kTakeTooPlacement);
    // While the video runs a second tap would start another.
    BlockClicks(started);
}

void BonusCardsPanel::TicketToTakeToo(BonusCard& card) {
    const GameDatas* datas = GameServices::Current().datas;
    // Without a ticket this returns before the selection changes or anything is spent.
    if (datas == nullptr || datas->totalSkipItTokens() < 1) return;
    m_currentCardSelected = card;
    ApplicationManager::RemoveSkipTokens(1);
    ZoomOn(card);
}

// Does not test CanClick, because ClaimSequence calls it while taps are still blocked.
void BonusCardsPanel::Continue() {
    BlockClicks(true);
    AUIManager* manager = UIManager.get();
    MainSceneManager* scene = manager != nullptr ? manager->sceneManager.get() : nullptr;
    engine::Ref<AUIManager> ui = manager;
    // Captures the manager and not the panel, so it can run behind the fade without needing the
    // panel to exist.
    auto swap = [ui] {
        if (GameManager* game = GameManager::Instance()) {
            game->RemoveCurrentLevel();
            game->LoadNextLevel();
        }
        const GameServices& services = GameServices::Current();
        if (ui && services.config != nullptr && services.datas != nullptr &&
            services.datas->totalLevelDoneCount() == services.config->game.firstTimeFreeTokenShowLevel &&
            services.config->game.skipItFeature == 1) {
            ui->OpenPopup<FreeTokenClaimPopup>();
        }
    };
    if (scene != nullptr) {
        scene->ToMenuBehindFade(std::move(swap));
    } else {
        // With no scene manager there is no fade, and the levels are swapped at once.
        swap();
    }
}

}  // namespace Tarvo
