/*
 * Runs the result of a won race from the opening animation to the return to the menu. OnShow fixes
 * the reward, clears what the last showing left and fires "Show", after the podium in a
 * tournament. That animation's cue, AnimateGaugeAE, either starts the gauge, whose end arrives in
 * OnGaugeEnd, or goes on to the prize step and the buttons. A collect click locks the popup, pays
 * in a routine and closes, and OnClose then asks the scene for the menu and the next level.
 */
#include "UI/Popups/WinPopup.h"

#include <string>

#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "Core/MainSceneManager.h"
#include "UI/AUIManager.h"
#include "UI/Animation/TriggerAnimator.h"
#include "UI/IconPainter.h"
#include "UI/MoneyTopCanvas.h"
#include "UI/Panels/ItemUnlockGauge.h"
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

bool WinPopup::CanClick() const { return !ActiveSelf(m_blockClickGO); }

void WinPopup::BlockClicks(bool block) { SetActive(m_blockClickGO, block); }

void WinPopup::Awake() {
    AClosablePopup::Awake();
    // The signal belongs to the gauge class, not to one gauge, so the end of a gauge elsewhere
    // arrives here too. The activity test ignores it while this popup is hidden.
    Listen(ItemUnlockGauge::onAnimationFinishAction, [this](bool completed) {
        if (object().activeInHierarchy()) OnGaugeEnd(completed);
    });
    if (PushButton* normal = m_normalCollectBtn.get()) {
        // m_coins is read when the click comes, not when the listener is made, so the amount that
        // OnShow works out later is the one paid.
        Listen(normal->onClick, [this, normal] { Collect(*normal, m_coins, kNormalPS); });
    }
    if (PushButton* triple = m_tripleCollectBtn.get()) {
        Listen(triple->onClick, [this, triple] { Collect(*triple, m_coins * kTripleFactor, kTriplePS); });
    }
    TriggerAnimator* animator = m_animator.get();
    if (animator == nullptr) return;
    animator->Define("Show", [this](engine::Sequence& s) {
        // The fade is added only when the dim is fainter than its target, as after OnShow has
        // cleared it for the podium; a dim already at full strength is left alone.
        if (ui::Image* dim = m_dim.get(); dim != nullptr && dim->color.a < UiLook::Palette::kDim.a) {
            s.Insert(0.0f, ui::UiTweens::Fade(*dim, UiLook::Palette::kDim.a, 0.3f));
        }
        if (ui::RectTransform* window = m_windowRect.get()) {
            window->transform().SetLocalScale(glm::vec3(0.3f));
            s.Append(engine::Tweens::Scale(window->transform(), 1.0f, 0.45f).SetEase(engine::Ease::OutBack));
        }
        if (Object* gauge = m_gaugeUnlockParent.get()) {
            gauge->transform().SetLocalScale(glm::vec3(0.0f));
            s.Insert(0.35f, engine::Tweens::Scale(gauge->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack));
        }
        // The gauge starts growing at 0.35 and takes 0.35, so it has its full size at 0.70, just
        // before this cue may start filling it.
        s.InsertCallback(0.75f, [this] { AnimateGaugeAE(); });
    });
}

void WinPopup::OnShow() {
    const GameServices& services = GameServices::Current();
    if (services.datas == nullptr || services.config == nullptr || services.assets == nullptr) return;
    GameDatas& datas = *services.datas;
    Level* level = GameManager::currentLevel();
    m_tournament = GameManager::isInTournament();

    BlockClicks(false);
    // The reward is fixed once per showing, and both labels and both clicks use it: a base of 40
    // reads "40" and "120". Without a level, a classic win counts 0 collected currency.
    m_coins = m_tournament ? WinReward::TournamentAmount(datas, services.config->game)
                           : WinReward::ClassicAmount(level ? level->currencyCount() : 0, services.config->game);
    if (UIManager) UIManager->ShowTopCanvas<MoneyTopCanvas>();
    if (PushButton* normal = m_normalCollectBtn.get()) normal->SetText(std::to_string(m_coins));
    if (PushButton* triple = m_tripleCollectBtn.get()) triple->SetText(std::to_string(m_coins * kTripleFactor));
    for (const auto& title : m_titleTexts) {
        if (ui::Text* text = title.get()) text->text = m_tournament ? "VICTORY" : "LEVEL\nCLEAR";
    }
    if (ui::Text* text = m_text.get()) text->text = WinReward::LevelTitle(datas, *services.assets, m_tournament);

    SetActive(m_normalCollectBtn, false);
    SetActive(m_tripleCollectBtn, false);
    // Tweens left from an earlier showing are stopped before the group goes back to its start, 150
    // units low and fully transparent; otherwise they could go on moving or fading it.
    m_btnMove.Kill();
    m_btnFade.Kill();
    if (ui::RectTransform* group = m_btnContainer.get()) {
        group->anchoredPosition = {0.0f, kButtonsDrop};
        group->object().SetActive(false);
    }
    if (ui::CanvasGroup* fade = m_btnContainerCanvasGr.get()) fade->alpha = 0.0f;
    if (ItemUnlockPopup* item = m_itemUnlockPopup.get()) item->object().SetActive(false);

    // AnimateGaugeAE reads this flag later to choose its path. A tournament has no gauge, nor does
    // a classic win once no random content is left to unlock.
    m_gaugeShown = !m_tournament && datas.HasRandomUnlockableContentRemaining();
    SetActive(m_gaugeUnlockParent, m_gaugeShown);
    if (ItemUnlockGauge* gauge = m_gauge.get(); gauge != nullptr && m_gaugeShown) {
        gauge->SetInstantInitValue(IconPainter::kGift);
    }

    // Captures only `this` and no local of OnShow, because in a tournament it is handed to a
    // routine to be run after the podium.
    const auto show = [this] {
        if (TriggerAnimator* animator = m_animator.get()) animator->SetTrigger("Show");
    };
    if (m_tournament) {
        // The podium is seen before the popup's window.
        if (ui::RectTransform* window = m_windowRect.get()) window->transform().SetLocalScale(glm::vec3(0.0f));
        // With the window at scale 0 and the dim clear, nothing of either covers the podium. The
        // "Show" animation brings both back, starting the window from scale 0.3.
        if (ui::Image* dim = m_dim.get()) dim->color.a = 0.0f;
        StartRoutine(WinReward::PodiumSequence(level, show));
    } else {
        show();
    }
}

// Leaves the plain collect button switched on while the popup is away; OnShow switches it off
// again when it resets the buttons.
void WinPopup::OnHide() { SetActive(m_normalCollectBtn, true); }

void WinPopup::AnimateGaugeAE() {
    // With a gauge the buttons must wait, so this returns at once and OnGaugeEnd brings them in
    // when the fill is over.
    if (m_gaugeShown && m_gauge) {
        m_gauge->AnimateGauge();
        return;
    }
    const auto showPrize = [this](const UnlockableContentScriptable& prize) {
        ShowItem(ClaimType::Tournament, prize);
    };
    // A classic win without a gauge never reaches the prize step, because the test stops at the
    // first condition, and gets the triple button directly. In a tournament the triple button is
    // switched on here only if the prize step returns false.
    if (!m_tournament || !WinReward::TournamentPrizeStep(*this, m_normalCollectDelay, m_normalCollectBtn,
                                                          [this] { return CanClick(); }, showPrize)) {
        SetActive(m_tripleCollectBtn, true);
    }
    ShowButtons(kButtonsDelay);
}

void WinPopup::OnGaugeEnd(bool completed) {
    GameDatas* datas = GameServices::Current().datas;
    if (completed && datas != nullptr) {
        // A full gauge may still find nothing to select; then no item popup opens and the buttons
        // follow as usual.
        if (const UnlockableContentScriptable* item = datas->SelectRandomUnlockableContent()) {
            ShowItem(ClaimType::Shop, *item);
        }
    }
    SetActive(m_tripleCollectBtn, true);
    ShowButtons(kButtonsDelayAfterGauge);
}

void WinPopup::ShowItem(ClaimType type, const UnlockableContentScriptable& item) {
    ItemUnlockPopup* popup = m_itemUnlockPopup.get();
    if (popup == nullptr) return;
    popup->object().SetActive(true);
    popup->Init(type, item, UIManager.get(), false);
}

// Starts from the low, transparent state set by OnShow. The group is switched on at once, but its
// rise and fade wait for `delay`: with 0.5 it is in place after 1.0 second, and after a gauge,
// with 0.7, after 1.2. The old tweens are killed first so that two never drive the same value.
void WinPopup::ShowButtons(float delay) {
    ui::RectTransform* group = m_btnContainer.get();
    if (group == nullptr) return;
    group->object().SetActive(true);
    m_btnMove.Kill();
    m_btnMove = ui::UiTweens::AnchorPosY(*group, 0.0f, kButtonsIn).SetDelay(delay);
    if (ui::CanvasGroup* fade = m_btnContainerCanvasGr.get()) {
        m_btnFade.Kill();
        m_btnFade = ui::UiTweens::Fade(*fade, 1.0f, kButtonsIn).SetDelay(delay);
    }
}

// Picks the set by the button skin in the config, falling back to the old one without a config.
// The result is null for an index past the end and for an empty slot such as 1, which Build leaves
// null.
ui::UiParticles* WinPopup::CollectParticles(std::size_t index) const {
    const GameConfig* config = GameServices::Current().config;
    const auto& set = config != nullptr && config->game.cohortButtonSkin != 0 ? m_newCollectPSs : m_oldCollectPSs;
    return index < set.size() ? set[index].get() : nullptr;
}

// The block goes up before the routine starts, so a second click on either button cannot pay
// again. It stays up through the closing, and the next OnShow lifts it.
void WinPopup::Collect(PushButton& button, int amount, std::size_t particles) {
    if (!CanClick()) return;
    BlockClicks(true);
    StartRoutine(Collecting(button, amount, particles));
}

// The button comes as a Ref by value because a coroutine keeps its own copy of such parameters
// across a suspension. Close runs only once the payout has finished.
engine::Routine WinPopup::Collecting(engine::Ref<PushButton> button, int amount, std::size_t particles) {
    co_await WinReward::PayOut(button, amount, CollectParticles(particles));
    Close();
}

void WinPopup::OnClose() {
    AClosablePopup::OnClose();
    // Behind the fade: the menu, and the next level in place of this one.
    AUIManager* manager = UIManager.get();
    // Without a manager or a scene manager the popup still closes, but no change of scene is asked
    // for.
    if (MainSceneManager* scene = manager ? manager->sceneManager.get() : nullptr) scene->ToMenuWithNextLevel();
}

WinPopup& WinPopup::Build(Object& canvas) {
    namespace Palette = UiLook::Palette;
    Object& root = UiBuilder::Stretched(canvas, "WinPopup");
    // Awake reads button and animator references that are assigned only further down, so the root
    // is switched off before the component joins it.
    root.SetActive(false);
    auto& popup = root.AddComponent<WinPopup>();
    popup.m_animator = root.AddComponent<TriggerAnimator>();
    constexpr glm::vec2 kWindow{1100.0f, 820.0f};
    Object& window = UiBuilder::PopupFrame(root, "", kWindow);
    popup.m_windowRect = UiBuilder::Rect(window);
    if (Object* dim = root.Find("Dim")) popup.m_dim = dim->GetComponent<ui::Image>();
    WinLook::Sunburst(window, {0.5f, 1.0f}, {0.0f, 420.0f}, 520.0f).SetAsFirstSibling();

    Object* titleBox = nullptr;
    popup.m_titleTexts = WinLook::Title(window, {0.5f, 1.0f}, {0.0f, -20.0f}, {900.0f, 240.0f}, titleBox);
    for (const auto& text : popup.m_titleTexts) text->fontSize = 100.0f;
    popup.m_text = UiBuilder::Label(window, "LevelText", "LEVEL 1", UiLook::TextStyle::Heading, {0.5f, 1.0f},
                                    {0.0f, -262.0f}, {600.0f, 70.0f});

    ItemUnlockGauge& gauge = ItemUnlockGauge::Build(window, {0.5f, 0.5f}, {0.0f, -20.0f}, {860.0f, 170.0f});
    popup.m_gauge = gauge;
    popup.m_gaugeUnlockParent = gauge.object();

    Object& buttons = UiBuilder::Widget(window, "CollectButtons", {0.5f, 0.0f}, {0.0f, 0.0f}, {kWindow.x, 250.0f});
    popup.m_btnContainer = UiBuilder::Rect(buttons);
    auto& fade = buttons.AddComponent<ui::CanvasGroup>();
    popup.m_btnContainerCanvasGr = fade;
    PushButton& triple = WinLook::CollectButton(buttons, "WinPopupTripleCollectButton", UiLook::ButtonRole::Main,
                                                {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 160.0f},
                                                "x" + std::to_string(kTripleFactor));
    PushButton& normal = WinLook::CollectButton(buttons, "WinPopupNormalCollectButton", UiLook::ButtonRole::Secondary,
                                                {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 150.0f}, "");
    popup.m_tripleCollectBtn = triple;
    popup.m_normalCollectBtn = normal;
    // One set serves both skins: the plain collect's coins at 0, the triple's at 2.
    popup.m_oldCollectPSs = {normal.m_oldPS, nullptr, triple.m_oldPS};
    popup.m_newCollectPSs = popup.m_oldCollectPSs;

    // Fully transparent: its active flag is the whole click lock, set by BlockClicks and read by
    // CanClick.
    popup.m_blockClickGO = UiBuilder::Backdrop(window, "BlockClick", glm::vec4(0.0f)).object();
    popup.m_blockClickGO->SetActive(false);

    // The item it hands over opens over it, apart from the manager's own item popup.
    ItemUnlockPopup& item = ItemUnlockPopup::Build(root);
    item.object().SetName("WinItemPopup");
    popup.m_itemUnlockPopup = item;
    return popup;
}

}  // namespace Tarvo
