/*
 * Shows the failed-level popup and carries out its three ways out: retry, leave for the menu, or
 * open the garage. Retry sets m_retry and then closes; OnClose reads that flag to choose between
 * RetryRace and the fade to the menu. The garage button does not pass through Close and calls
 * LeaveBehindFade itself. Each way out tests CanClick and then turns on the blocker, which OnShow
 * lifts again, so one showing takes one answer.
 */
#include "UI/Popups/LosePopup.h"

#include <string>

#include "Core/GameConfig.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "Core/MainSceneManager.h"
#include "UI/AUIManager.h"
#include "UI/Animation/TriggerAnimator.h"
#include "UI/IconPainter.h"
#include "UI/MoneyTopCanvas.h"
#include "UI/Panels/GamePanel.h"
#include "UI/Panels/GaragePanel.h"
#include "UI/PushButton.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "World/Level.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace Tarvo {

namespace {

using engine::Object;
namespace ui = engine::ui;
namespace Palette = UiLook::Palette;

constexpr glm::vec2 kWindowSize{1000.0f, 640.0f};
constexpr glm::vec2 kGarageBtnSize{300.0f, 150.0f};
/// The window pops in from this scale and shrinks to it as the popup hides.
constexpr float kPopScale = 0.8f;

/// The garage button sits beside the window: locked, its veil shows the lock and the rank to reach, which is
/// the button's text.
PushButton& GarageButton(Object& window) {
    PushButton& button = UiBuilder::Button(window, "LosePopup_GarageBtn", "GARAGE", UiLook::ButtonRole::Secondary,
                                           {0.0f, 0.5f}, LosePopup::kGarageBtnStartPos, kGarageBtnSize);
    // The button's own label leaves the list, so that SetText in OnShow writes the rank on the
    // veil and "GARAGE" stays as it is.
    button.m_texts.clear();
    Object& veil = *button.m_veil;
    UiBuilder::Icon(veil, "Lock", {0.5f, 1.0f}, {0.0f, -12.0f}, glm::vec2(60.0f), IconPainter::kLock,
                    Palette::kTextDim);
    button.m_texts.emplace_back(UiBuilder::Label(veil, "Rank", "", UiLook::TextStyle::Body, {0.5f, 0.0f},
                                                 {0.0f, 8.0f}, {kGarageBtnSize.x - 40.0f, 60.0f}));
    return button;
}

}  // namespace

LosePopup& LosePopup::Build(Object& canvas) {
    Object& root = UiBuilder::Stretched(canvas, "LosePopup");
    root.SetActive(false);
    auto& popup = root.AddComponent<LosePopup>();
    root.AddComponent<ui::CanvasGroup>();
    Object& window = UiBuilder::PopupFrame(root, "LEVEL FAILED", kWindowSize);
    popup.m_closeButton = UiBuilder::CloseButton(window);
    UiBuilder::Label(window, "Message", "SO CLOSE! ONE MORE TRY?", UiLook::TextStyle::Body, {0.5f, 1.0f},
                     {0.0f, -UiLook::kTitleBarHeight - UiLook::kSpacing}, {kWindowSize.x - 160.0f, 80.0f});
    PushButton& retry = UiBuilder::Button(window, "LosePopup_RetryBtn", "RETRY", UiLook::ButtonRole::Main, {0.5f, 0.0f},
                                          {0.0f, 150.0f}, {520.0f, 170.0f});
    retry.m_texts.front()->fontSize = UiLook::FontSize(UiLook::TextStyle::Title);
    retry.m_isBouncing = true;
    popup.m_retryBtn = retry;
    popup.m_retryInfoTxt = UiBuilder::Label(window, "RetryInfo", "", UiLook::TextStyle::Caption, {0.5f, 0.0f},
                                            {0.0f, 70.0f}, {600.0f, 60.0f});
    popup.m_retryInfoTxt->color = Palette::kTextDim;

    PushButton& garage = GarageButton(window);
    popup.m_garageBtn = garage;
    popup.m_garageBtnRectTransform = UiBuilder::Rect(garage.object());
    popup.m_garageNotificationGO = UiBuilder::NotificationBadge(garage);

    auto& animator = root.AddComponent<TriggerAnimator>();
    // The animation runs long after Build has returned, so it holds references that it can test.
    // The closing callback tests again, because the popup may have gone during the 0.3 s in
    // between.
    engine::Ref<LosePopup> self = popup;
    engine::Ref<Object> windowRef = window;
    engine::Ref<ui::CanvasGroup> group = root.GetComponent<ui::CanvasGroup>();
    animator.Define("Hide", [self, windowRef, group](engine::Sequence& s) {
        if (!windowRef || !group) return;
        s.Append(engine::Tweens::Scale(windowRef->transform(), kPopScale, 0.3f).SetEase(engine::Ease::InBack));
        // Joined, not appended: the fade runs alongside the shrinking, so the callback comes after
        // 0.3 s and not 0.6 s.
        s.Join(ui::UiTweens::Fade(*group, 0.0f, 0.3f).SetEase(engine::Ease::InQuad));
        s.AppendCallback([self] {
            if (self) self->OnHideAnimationFinishedAE();
        });
    });
    popup.m_animator = animator;
    popup.m_blockClickGO = UiBuilder::Backdrop(root, "BlockClick", glm::vec4(0.0f)).object();
    return popup;
}

void LosePopup::Awake() {
    AClosablePopup::Awake();
    if (PushButton* retry = m_retryBtn.get()) Listen(retry->onClick, [this] { Retry(); });
    if (PushButton* garage = m_garageBtn.get()) Listen(garage->onClick, [this] { OpenGarage(); });
}

// A popup without a blocker object takes clicks at all times.
bool LosePopup::CanClick() const { return !m_blockClickGO || !m_blockClickGO->activeSelf(); }

void LosePopup::BlockClicks(bool block) { SetActive(m_blockClickGO, block); }

void LosePopup::OnShow() {
    BlockClicks(false);
    // OnClose reads this flag, and one left set would turn the close button into a retry.
    m_retry = false;
    // "Hide" ends with alpha at 0 and the window at 0.8, so a popup shown again would be invisible
    // without this reset.
    if (auto* group = object().GetComponent<ui::CanvasGroup>()) group->alpha = 1.0f;
    if (Object* window = object().Find("Window")) {
        m_showTween.Kill();
        window->transform().SetLocalScale(glm::vec3(kPopScale));
        m_showTween = engine::Tweens::Scale(window->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
    }
    SetActive(m_retryBtn, true);
    const Level* level = GameManager::currentLevel();
    if (ui::Text* info = m_retryInfoTxt.get()) {
        // RetryRace tests the same checkpoint state, so the text names the retry the player will
        // get; with no level it says the start.
        info->text = level != nullptr && level->checkpointSet() ? "FROM THE CHECKPOINT" : "FROM THE START";
    }

    const GameServices& services = GameServices::Current();
    PushButton* garage = m_garageBtn.get();
    // Without the configuration or the save data the button keeps its last text and state.
    if (garage != nullptr && services.config != nullptr && services.datas != nullptr) {
        garage->SetText("RANK " + std::to_string(services.config->game.rankToUnlockGarage));
        garage->SetInteractable(services.datas->garageIsUnlocked());
        SetActive(m_garageNotificationGO, garage->isInteractable() && services.datas->HasGaragePurchaseAvailable());
    }
    if (ui::RectTransform* rect = m_garageBtnRectTransform.get()) {
        m_garageSlide.Kill();
        // The tween moves x only, so this line also sets the height, and it brings back a button
        // that an earlier showing left slid out.
        rect->anchoredPosition = kGarageBtnStartPos;
        m_garageSlide = ui::UiTweens::AnchorPosX(*rect, kGarageBtnShownX, kGarageSlideDuration)
                            .SetEase(engine::Ease::OutQuad)
                            .SetDelay(kGarageSlideDelay);
    }
}

void LosePopup::Retry() {
    if (!CanClick()) return;
    // Set before Close, which runs OnClose at once. Clicks must not be blocked here, or Close
    // would find them blocked and return without doing anything.
    m_retry = true;
    Close();
}

// Every way out blocks clicks at once: a tap while the popup hides or the screen darkens does nothing.
void LosePopup::Close() {
    if (!CanClick()) return;
    BlockClicks(true);
    OnClose();
}

void LosePopup::OnClose() {
    AClosablePopup::OnClose();
    if (m_retry) {
        if (TriggerAnimator* animator = m_animator.get()) {
            animator->SetTrigger("Hide");
        } else {
            OnHideAnimationFinishedAE();
        }
        // Does not wait for the animation: the race is set up again while the window is still
        // shrinking, and the animation's end only deactivates the popup.
        RetryRace();
        m_retry = false;
        return;
    }
    LeaveBehindFade(false);
}

void LosePopup::OnHideAnimationFinishedAE() { object().SetActive(false); }

void LosePopup::RetryRace() {
    AUIManager* manager = UIManager.get();
    if (manager != nullptr) manager->HideTopCanvas<MoneyTopCanvas>();
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    Level* level = game->level();
    if (level != nullptr && level->checkpointSet()) {
        // The race goes on in this level instance: spent checkpoints and collected diamonds stay spent.
        level->SpawnVehicleAtCheckpoint();
        game->gameState = GameState::InGame;
        game->WaitForInput();
        return;
    }
    // Reached only for a restart from the beginning; a checkpoint retry has returned above and
    // leaves the HUD's OnRetry uncalled.
    if (GamePanel* hud = manager != nullptr ? manager->GetPanel<GamePanel>() : nullptr) hud->OnRetry();
    game->RestartLevel();
}

void LosePopup::OpenGarage() {
    if (!CanClick()) return;
    // This way out skips Close, so it has to block further presses itself.
    BlockClicks(true);
    LeaveBehindFade(true);
}

void LosePopup::LeaveBehindFade(bool garage) {
    AUIManager* manager = UIManager.get();
    MainSceneManager* scene = manager != nullptr ? manager->sceneManager.get() : nullptr;
    // The swap may run from the fade after this call has returned, so it captures a testable
    // reference and not the bare pointer.
    engine::Ref<Object> self = object();
    auto swap = [self] {
        if (self) self->SetActive(false);
        if (GameManager* game = GameManager::Instance()) {
            game->RemoveCurrentLevel();
            game->LoadNextLevel();
        }
    };
    // With no scene manager there is no fade to hide behind: the level is swapped at once, and
    // neither the menu nor the garage is opened from here.
    if (scene == nullptr) {
        swap();
        return;
    }
    if (!garage) {
        scene->ToMenuBehindFade(std::move(swap));
        return;
    }
    // The panel is opened later by the fade, so the manager is held as a reference and tested
    // again at that moment.
    engine::Ref<AUIManager> ui = manager;
    scene->ToPanelBehindFade(
        [ui] {
            if (ui) ui->OpenPanel<GaragePanel>();
        },
        std::move(swap));
}

}  // namespace Tarvo
