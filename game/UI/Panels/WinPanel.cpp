/*
 * Works out what a won race earns, stages the result and pays it on a collect click. OnShow resets
 * the widgets and fires the "Show" animation, whose last cue, AnimateGaugeAE, either starts the
 * gauge, which answers through OnGaugeEnd, or settles the nation's prize; both ways lead to
 * ShowButtons. Collect then raises the click blocker, waits for WinReward::PayOut and lets Close
 * open the next panel. m_tournament and m_gaugeShown, set in OnShow, steer the later cues.
 */
#include "UI/Panels/WinPanel.h"

#include <string>

#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "UI/AUIManager.h"
#include "UI/Animation/TriggerAnimator.h"
#include "UI/IconPainter.h"
#include "UI/MoneyTopCanvas.h"
#include "UI/Panels/BonusCardsPanel.h"
#include "UI/Panels/ItemUnlockGauge.h"
#include "UI/Panels/LeaderboardPanel.h"
#include "UI/Panels/WinReward.h"
#include "UI/Popups/ItemUnlockPopup.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "UI/WinLook.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "engine/core/Object.h"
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
using engine::Object;

}  // namespace

bool WinPanel::CanClick() const { return !ActiveSelf(m_blockClickGO); }

void WinPanel::BlockClicks(bool block) { SetActive(m_blockClickGO, block); }

void WinPanel::Awake() {
    AUIPanel::Awake();
    // Close slides the group away from its place, so the resting position is noted once here for
    // OnShow to restore.
    if (ui::RectTransform* group = m_btnContainer.get()) m_btnContainerPos = group->anchoredPosition;
    // The event belongs to the gauge class, not to this panel's own gauge, so a panel that is not
    // on screen has to ignore it.
    Listen(ItemUnlockGauge::onAnimationFinishAction, [this](bool completed) {
        if (object().activeInHierarchy()) OnGaugeEnd(completed);
    });
    if (PushButton* normal = m_normalCollectBtn.get()) {
        // m_coins is read when the click comes, so the handler set up once here pays the amount of
        // the latest showing.
        Listen(normal->onClick, [this, normal] { Collect(*normal, m_coins); });
    }
    if (PushButton* big = m_bigCollectBtn.get()) {
        Listen(big->onClick, [this, big] { Collect(*big, m_coins * kBigCollectFactor); });
    }
    DefineAnimations();
}

void WinPanel::OnShow() {
    const GameServices& services = GameServices::Current();
    if (services.datas == nullptr || services.config == nullptr || services.assets == nullptr) return;
    GameDatas& datas = *services.datas;
    const GameSettings& game = services.config->game;
    Level* level = GameManager::currentLevel();
    m_tournament = GameManager::isInTournament();

    // Collect raised the blocker and Close leaves it up while the buttons slide out; a new showing
    // has to lower it.
    BlockClicks(false);
    if (ui::Text* text = m_textLevel.get()) text->text = WinReward::LevelTitle(datas, *services.assets, m_tournament);
    if (Object* gain = m_currencyGainParent.get()) gain->transform().SetLocalScale(glm::vec3(1.0f));
    if (UIManager) UIManager->ShowTopCanvas<MoneyTopCanvas>();

    m_currentGaugeReward = WinReward::GaugeReward(datas, m_currentGaugeReward);
    if (m_tournament) {
        m_coins = WinReward::TournamentAmount(datas, game);
        SetActive(m_currencyGainParent, false);
    } else {
        // Without a level the count is 0, which ClassicAmount turns into its fallback amount.
        m_coins = WinReward::ClassicAmount(level ? level->currencyCount() : 0, game);
        SetActive(m_currencyGainParent, true);
        if (ui::Text* text = m_currencyGainedTxt.get()) text->text = "+" + std::to_string(m_coins);
    }
    if (PushButton* normal = m_normalCollectBtn.get()) normal->SetText(std::to_string(m_coins));
    // Uses the same product as the click handler, so label and payment agree: 40 coins read 200
    // here and pay 200.
    if (PushButton* big = m_bigCollectBtn.get()) big->SetText(std::to_string(m_coins * kBigCollectFactor));
    for (const auto& title : m_titleTextArray) {
        if (ui::Text* text = title.get()) text->text = m_tournament ? "VICTORY" : "CLEAR";
    }

    // The buttons are hidden one by one as well as through their group, because the group comes in
    // as a whole while each button has its own cue.
    SetActive(m_normalCollectBtn, false);
    SetActive(m_bigCollectBtn, false);
    // A grow or slide still running from the last showing would overwrite the position and scale
    // set below.
    m_btnContainerTween.Kill();
    if (ui::RectTransform* group = m_btnContainer.get()) {
        group->anchoredPosition = m_btnContainerPos;
        group->transform().SetLocalScale(glm::vec3(0.0f));
        group->object().SetActive(false);
    }

    // A tournament hides the gauge even when an item is held for it; the item waits for the next
    // classic win.
    m_gaugeShown = m_currentGaugeReward != nullptr && !m_tournament;
    if (ItemUnlockGauge* gauge = m_itemUnlockManager.get()) {
        gauge->object().SetActive(m_gaugeShown);
        // m_gaugeShown is true only with a reward present, so the pointer needs no test of its own
        // here.
        if (m_gaugeShown) gauge->SetInstantInitValue(m_currentGaugeReward->icon);
    }
    // Cleared here and not just in "Show", which in a tournament starts only after the podium's
    // waits.
    if (ui::CanvasGroup* content = m_contentGroup.get()) content->alpha = 0.0f;

    const auto show = [this] {
        if (TriggerAnimator* animator = m_animator.get()) animator->SetTrigger("Show");
    };
    if (m_tournament) {
        // PodiumSequence calls show at its end, and at once if there is no podium, so the content
        // comes in either way.
        StartRoutine(WinReward::PodiumSequence(level, show));
    } else {
        show();
    }
}

void WinPanel::OnHide() {
    // Leaving ends the plain collect's delay as running out would.
    SetActive(m_normalCollectBtn, true);
}

// Sends the result on to the buttons. With a gauge they wait for OnGaugeEnd; otherwise a
// tournament settles its prize, which also starts the plain button's delay, and the group is
// brought in from here.
void WinPanel::AnimateGaugeAE() {
    if (m_gaugeShown && m_itemUnlockManager) {
        m_itemUnlockManager->AnimateGauge();
        return;
    }
    const auto showPrize = [this](const UnlockableContentScriptable& prize) {
        OpenItemPopup(ClaimType::Tournament, prize);
    };
    // The order of the test matters: in a classic win the prize step is not called at all, so no
    // draw is spent and no delay started. It returns false when the game data or assets are
    // absent.
    if (!m_tournament || !WinReward::TournamentPrizeStep(*this, m_normalCollectDelay, m_normalCollectBtn,
                                                          [this] { return CanClick(); }, showPrize)) {
        // Without this the group would grow in with both of its buttons still hidden.
        SetActive(m_bigCollectBtn, true);
    }
    ShowButtons(kButtonsDelay);
}

void WinPanel::OnGaugeEnd(bool completed) {
    // The completed flag only decides on the popup; the buttons come in after a partly filled
    // gauge too.
    if (completed && m_currentGaugeReward != nullptr) OpenItemPopup(ClaimType::Shop, *m_currentGaugeReward);
    SetActive(m_bigCollectBtn, true);
    ShowButtons(kButtonsDelayAfterGauge);
}

void WinPanel::OpenItemPopup(ClaimType type, const UnlockableContentScriptable& item) {
    if (!UIManager) return;
    if (auto* popup = UIManager->OpenPopup<ItemUnlockPopup>()) popup->Init(type, item, UIManager.get(), false);
}

void WinPanel::PlayBurstParticleAE() {
    if (ui::UiParticles* burst = m_burstPS.get()) {
        // Stopped first so that a burst still in the air starts over.
        burst->Stop(true);
        burst->Play();
    }
}

void WinPanel::ShowButtons(float delay) {
    ui::RectTransform* group = m_btnContainer.get();
    if (group == nullptr) return;
    group->object().SetActive(true);
    m_btnContainerTween.Kill();
    // OnShow left the group at scale 0, so it stays unseen through the delay although it is
    // active. It reaches full size after 0.5 + 0.4 = 0.9 s, or 0.7 + 0.4 = 1.1 s after a gauge.
    m_btnContainerTween = engine::Tweens::Scale(group->transform(), 1.0f, kButtonsGrow)
                              .SetEase(engine::Ease::OutQuad)
                              .SetDelay(delay);
}

void WinPanel::Collect(PushButton& button, int amount) {
    if (!CanClick()) return;
    // Blocked before the routine starts, so a second click on either button stops at CanClick and
    // the race is paid once.
    BlockClicks(true);
    StartRoutine(Collecting(button, amount));
}

// Takes the button as a Ref by value, because the routine outlives the click that started it and
// the button may go in the meantime.
engine::Routine WinPanel::Collecting(engine::Ref<PushButton> button, int amount) {
    co_await WinReward::PayOut(button, amount, button ? button->ParticleSystem() : nullptr);
    Close();
}

void WinPanel::Close() {
    AUIManager* manager = UIManager.get();
    const GameConfig* config = GameServices::Current().config;
    const bool ranking = config != nullptr && config->game.useLeaderboard;
    if (TriggerAnimator* animator = m_animator.get()) animator->SetTrigger("Hide");
    ui::RectTransform* group = m_btnContainer.get();
    // The callback runs when the slide ends, so it holds a Ref and tests it then, not a bare
    // pointer.
    engine::Ref<AUIManager> ref = manager;
    const auto next = [ref, ranking] {
        if (!ref) return;
        if (ranking) {
            ref->OpenPanel<LeaderboardPanel>();
        } else {
            ref->OpenPanel<BonusCardsPanel>();
        }
        // Comes after the open, since it acts on whichever panel is current at that moment.
        ref->SetCurrentPanelAsRoot();
    };
    // With no button group there is no tween to carry the callback, so the next panel opens at
    // once.
    if (group == nullptr) {
        next();
        return;
    }
    m_btnContainerTween.Kill();
    // The slide lasts 0.5 s and the "Hide" fade 0.4 s, so the content is gone before the next
    // panel opens. The group stays down there until OnShow puts it back.
    m_btnContainerTween = ui::UiTweens::AnchorPosY(*group, group->anchoredPosition.y - kButtonsSlide,
                                                   kButtonsSlideDuration)
                              .SetEase(engine::Ease::InQuad)
                              .OnComplete(next);
}

void WinPanel::DefineAnimations() {
    TriggerAnimator* animator = m_animator.get();
    if (animator == nullptr) return;
    animator->Define("Show", [this](engine::Sequence& s) {
        ui::CanvasGroup* content = m_contentGroup.get();
        ui::RectTransform* title = m_titleRect.get();
        ui::Text* level = m_textLevel.get();
        Object* gain = m_currencyGainParent.get();
        ItemUnlockGauge* gauge = m_itemUnlockManager.get();
        if (content != nullptr) {
            content->alpha = 0.0f;
            s.Append(ui::UiTweens::Fade(*content, 1.0f, 0.25f));
        }
        if (title != nullptr) {
            title->transform().SetLocalScale(glm::vec3(0.0f));
            // Join starts the title together with the fade appended before it.
            s.Join(engine::Tweens::Scale(title->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack));
        }
        // Inserted steps are timed from the start of the sequence, so they overlap: the gain grows
        // from 0.45 to 0.85 s while the gauge sets in at 0.6 s.
        s.InsertCallback(0.3f, [this] { PlayBurstParticleAE(); });
        if (level != nullptr) {
            level->color.a = 0.0f;
            s.Insert(0.35f, ui::UiTweens::Fade(*level, 1.0f, 0.3f));
        }
        if (gain != nullptr) {
            gain->transform().SetLocalScale(glm::vec3(0.0f));
            s.Insert(0.45f, engine::Tweens::Scale(gain->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack));
        }
        if (gauge != nullptr) {
            gauge->transform().SetLocalScale(glm::vec3(0.6f));
            s.Insert(0.6f, engine::Tweens::Scale(gauge->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack));
        }
        // The gauge is at full size at 0.6 + 0.35 = 0.95 s, just when it is told to fill. The cue
        // stands outside the null checks because the collect buttons come in through it, gauge or
        // not.
        s.InsertCallback(0.95f, [this] { AnimateGaugeAE(); });
    });
    animator->Define("Hide", [this](engine::Sequence& s) {
        if (ui::CanvasGroup* content = m_contentGroup.get()) s.Append(ui::UiTweens::Fade(*content, 0.0f, 0.4f));
        if (ui::RectTransform* title = m_titleRect.get()) {
            s.Join(engine::Tweens::Scale(title->transform(), 1.3f, 0.4f).SetEase(engine::Ease::InBack));
        }
    });
}

WinPanel& WinPanel::Build(Object& canvas) {
    namespace Palette = UiLook::Palette;
    Object& root = UiBuilder::Stretched(canvas, "WinPanel");
    // Kept inactive while the parts are put together; Awake needs the container, the buttons and
    // the animator that are assigned below.
    root.SetActive(false);
    auto& panel = root.AddComponent<WinPanel>();
    panel.m_animator = root.AddComponent<TriggerAnimator>();
    // The level (or the podium) shows through, darkened enough for the texts.
    Object& content = UiBuilder::Stretched(root, "Content");
    auto& group = content.AddComponent<ui::CanvasGroup>();
    group.blocksRaycasts = true;
    panel.m_contentGroup = group;
    UiBuilder::Backdrop(content, "Dim", glm::vec4(Palette::kBackdrop.r, Palette::kBackdrop.g, Palette::kBackdrop.b,
                                                  0.55f))
        .raycastTarget = false;
    Object& safe = UiBuilder::SafeArea(content);

    constexpr float kTitleY = -70.0f;
    constexpr glm::vec2 kTitleSize{1000.0f, 200.0f};
    constexpr float kRays = 560.0f;
    // The title's box runs from -70 down to -270, so its middle is at -170; raised by kRays that
    // gives the 390 passed here.
    WinLook::Sunburst(safe, {0.5f, 1.0f}, {0.0f, kTitleY - 0.5f * kTitleSize.y + kRays}, kRays);
    Object* titleBox = nullptr;
    // Title hands its box back through titleBox, which must be set by then, as the next two lines
    // dereference it.
    panel.m_titleTextArray = WinLook::Title(safe, {0.5f, 1.0f}, {0.0f, kTitleY}, kTitleSize, titleBox);
    panel.m_titleRect = UiBuilder::Rect(*titleBox);
    Object& burst = UiBuilder::Widget(*titleBox, "Burst", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(10.0f));
    panel.m_burstPS = burst.AddComponent<ui::UiParticles>(WinLook::TitleBurst());
    // The label hangs 6 units under the title's box: -70 - 200 - 6 = -276.
    panel.m_textLevel = UiBuilder::Label(safe, "LevelText", "LEVEL 1", UiLook::TextStyle::Heading, {0.5f, 1.0f},
                                         {0.0f, kTitleY - kTitleSize.y - 6.0f}, {700.0f, 80.0f});

    // The race's coins.
    constexpr glm::vec2 kGainSize{520.0f, 130.0f};
    ui::Image& gain = UiBuilder::Panel(safe, "CurrencyGain", {0.5f, 0.5f}, {0.0f, 70.0f}, kGainSize,
                                       Palette::kPanelInset);
    gain.raycastTarget = false;
    panel.m_currencyGainParent = gain.object();
    UiBuilder::Icon(gain.object(), "Coin", {0.0f, 0.5f}, {UiLook::kSpacing, 0.0f}, glm::vec2(kGainSize.y - 30.0f),
                    IconPainter::kCoin, Palette::kCoin);
    // The text is 520 - 130 - 20 = 370 wide, which leaves the left part of the panel to the
    // 100-unit coin.
    ui::Text& gained = UiBuilder::Label(gain.object(), "Amount", "+0", UiLook::TextStyle::Number, {1.0f, 0.5f},
                                        {-UiLook::kSpacing, 0.0f}, {kGainSize.x - kGainSize.y - 20.0f, 100.0f});
    gained.fontSize = UiLook::FontSize(UiLook::TextStyle::Title);
    gained.color = Palette::kCoin;
    panel.m_currencyGainedTxt = gained;

    panel.m_itemUnlockManager = ItemUnlockGauge::Build(safe, {0.5f, 0.5f}, {0.0f, -110.0f}, {860.0f, 170.0f});

    Object& buttons = UiBuilder::Widget(safe, "CollectButtons", {0.5f, 0.0f}, {0.0f, 70.0f}, {900.0f, 200.0f});
    panel.m_btnContainer = UiBuilder::Rect(buttons);
    panel.m_bigCollectBtn = WinLook::CollectButton(buttons, "BigCollectButton", UiLook::ButtonRole::Main,
                                                   {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 170.0f},
                                                   "x" + std::to_string(kBigCollectFactor));
    // Shares the big button's centre, since a showing brings in one or the other. Its label stays
    // empty until OnShow writes the amount.
    panel.m_normalCollectBtn = WinLook::CollectButton(buttons, "NormalCollectButton", UiLook::ButtonRole::Secondary,
                                                      {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 150.0f}, "");

    // Over everything while a collect counts down.
    panel.m_blockClickGO = UiBuilder::Backdrop(root, "BlockClick", glm::vec4(0.0f)).object();
    panel.m_blockClickGO->SetActive(false);
    return panel;
}

}  // namespace Tarvo
