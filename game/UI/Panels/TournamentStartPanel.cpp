/*
 * Puts up the waiting screen before a tournament race and leads on from it, either into the race
 * or back to the menu. Build makes the widgets, and OnShow fills in the drawn nation's name and
 * flag from the current services and starts the label's pulse. The active flag of one full-screen
 * blocker is the click state shared by AllowClicks, OnHide and CanClick. OnStart asks CanClick
 * before it starts the level and hands over to GamePanel.
 */
#include "UI/Panels/TournamentStartPanel.h"

#include "Core/GameAssets.h"
#include "Core/GameDatas.h"
#include "Core/GameManager.h"
#include "Core/MainSceneManager.h"
#include "Core/Vibration.h"
#include "UI/AUIManager.h"
#include "UI/Animation/LabelPulse.h"
#include "UI/MoneyTopCanvas.h"
#include "UI/Panels/GamePanel.h"
#include "UI/PushButton.h"
#include "UI/SpriteLibrary.h"
#include "UI/UiBuilder.h"
#include "World/GameServices.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarvo {

bool TournamentStartPanel::CanClick() const { return !ActiveSelf(m_blockClickGO); }

void TournamentStartPanel::Awake() {
    AUIPanel::Awake();
    if (PushButton* start = m_startButton.get()) Listen(start->onClick, [this] { OnStart(); });
}

void TournamentStartPanel::OnShow() {
    if (UIManager) UIManager->HideTopCanvas<MoneyTopCanvas>();
    if (engine::Object* label = m_startTextRectTfm.get()) PulseLabel(*label, m_startTextEaseCurve, m_startTextTween);
    const GameServices& services = GameServices::Current();
    if (services.filled()) {
        Vibration::SetHapticsActive(services.datas->isVibrationActive());
        // The index is -1 once WinReward::TakeNationPrize has spent the draw, so the range is
        // checked before the cast. With no known nation the title gets an empty name and the flag
        // is left as it was.
        const int drawn = services.datas->lastRndOpponentNationIndex();
        const auto& nations = services.assets->listNationInfos;
        const bool known = drawn >= 0 && drawn < static_cast<int>(nations.size());
        const NationInfo* nation = known ? &nations[static_cast<std::size_t>(drawn)] : nullptr;
        if (engine::ui::Text* title = m_titleTxt.get()) title->text = GamePanel::Title(0, true, nation ? nation->name : "");
        if (engine::ui::Image* flag = m_nationFlagImg.get(); flag != nullptr && nation != nullptr &&
                                                           SpriteLibrary::Has(nation->flagSprite)) {
            flag->sprite = SpriteLibrary::Get(nation->flagSprite);
            // Build tints the icon with kTextDim; white takes that tint off so the flag shows its
            // own colours.
            flag->color = glm::vec4(1.0f);
        }
    }
    StartRoutine(AllowClicks());
}

void TournamentStartPanel::OnHide() {
    // The pulse must not go on driving the label of a hidden panel; the next OnShow starts it
    // anew.
    m_startTextTween.Kill();
    SetActive(m_blockClickGO, true);
}

engine::Routine TournamentStartPanel::AllowClicks() {
    // Raised here as well as in OnHide, because the first showing has no OnHide before it.
    SetActive(m_blockClickGO, true);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    SetActive(m_blockClickGO, false);
}

void TournamentStartPanel::OnStart() {
    // Drops a click that still reaches the button during the blocked frames.
    if (!CanClick()) return;
    if (GameManager* manager = GameManager::Instance()) manager->StartLevel();
    if (UIManager) UIManager->OpenPanel<GamePanel>();
}

void TournamentStartPanel::OnBackButtonPressed() {
    if (GameManager* manager = GameManager::Instance()) manager->StopOnGoingLevel();
    MainSceneManager* scene = UIManager ? UIManager->sceneManager.get() : nullptr;
    if (scene == nullptr) return;
    // Out of the nation's course to the menu's next level, behind the fade.
    scene->ToMenuBehindFade([] {
        // Looked up again when the callback runs, not captured, since the fade lies between the
        // press and this call.
        if (GameManager* manager = GameManager::Instance()) manager->BackToHome();
    });
}

TournamentStartPanel& TournamentStartPanel::Build(engine::Object& canvas) {
    namespace Palette = UiLook::Palette;
    engine::Object& root = UiBuilder::Stretched(canvas, "TournamentStartPanel");
    // Switched off before the component goes on: Awake reads m_startButton, which is set only
    // further down.
    root.SetActive(false);
    auto& panel = root.AddComponent<TournamentStartPanel>();
    // The nation's course shows through, a little dimmed.
    UiBuilder::Backdrop(root, "Dim", glm::vec4(Palette::kBackdrop.r, Palette::kBackdrop.g, Palette::kBackdrop.b, 0.25f));
    engine::Object& safe = UiBuilder::SafeArea(root);
    engine::Object& banner =
        UiBuilder::Panel(safe, "Banner", {0.5f, 1.0f}, {0.0f, -UiLook::kSpacing}, {1000.0f, 150.0f}).object();
    panel.m_nationFlagImg = UiBuilder::Icon(banner, "NationFlag", {0.0f, 0.5f}, {UiLook::kSpacing, 0.0f},
                                            {150.0f, 120.0f}, Palette::kTextDim);
    panel.m_nationFlagImg->preserveAspect = true;
    panel.m_titleTxt = UiBuilder::Label(banner, "Title", "CUP", UiLook::TextStyle::Title, {1.0f, 0.5f},
                                        {-UiLook::kSpacing, 0.0f}, {780.0f, 120.0f});
    panel.m_homeButton = UiBuilder::BackButton(safe);
    panel.m_backButton = panel.m_homeButton;
    PushButton& start = UiBuilder::StartButton(safe, "TournamentStartButton", "START");
    panel.m_startButton = start;
    // front() needs the start button to hold at least one text. The pulse gets that text's object,
    // not the whole button.
    panel.m_startTextRectTfm = start.m_texts.front()->object();
    panel.m_blockClickGO = UiBuilder::Backdrop(root, "BlockClick", glm::vec4(0.0f)).object();
    return panel;
}

}  // namespace Tarvo
