#include "Core/MenuPilot.h"

#include "Core/GameManager.h"
#include "Core/MainSceneManager.h"
#include "Script/ScriptTouch.h"
#include "UI/AClosablePopup.h"
#include "UI/AUIManager.h"
#include "UI/AUnlockPopup.h"
#include "UI/Panels/MainPanel.h"
#include "UI/Popups/ItemUnlockPopup.h"
#include "UI/Popups/RatingPopup.h"
#include "UI/PushButton.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"

namespace Tarvo {

namespace {

/// The button a player taps to get past `popup`: a gift is claimed, an announcement acknowledged, the rating declined,
/// the rest closed.
PushButton* LeadOn(AUIPopup& popup) {
    if (auto* gift = dynamic_cast<ItemUnlockPopup*>(&popup)) return gift->m_claimBtn.get();
    if (auto* unlock = dynamic_cast<AUnlockPopup*>(&popup)) return unlock->m_okBtn.get();
    // The rating prompt, a couple of minutes into a long run: asked whether it likes the game, a robot says no.
    if (auto* rating = dynamic_cast<RatingPopup*>(&popup)) return rating->m_noLikeButton.get();
    if (auto* closable = dynamic_cast<AClosablePopup*>(&popup)) return closable->m_closeButton.get();
    return nullptr;
}

}  // namespace

MenuPilot::MenuPilot(engine::Scene& scene) : m_scene(scene) {
    m_startWatch = GameManager::OnLevelStart.Join([this] { m_racing = true; });
    m_endWatch = GameManager::OnLevelEnd.Join([this](bool) {
        m_racing = false;
        m_ended = true;
    });
}

MenuPilot::~MenuPilot() {
    m_startWatch.Reset();
    m_endWatch.Reset();
}

void MenuPilot::BeforeFrame() {
    engine::TouchInput& input = engine::TouchInput::Of(m_scene);
    if (m_press) {
        input.PointerUp(*m_press);
        m_press.reset();
        return;
    }
    if (m_racing || GameManager::gameStateNow() != GameState::InMenu) return;
    auto* ui = m_scene.FindObjectOfType<AUIManager>();
    AUIPanel* panel = ui != nullptr ? ui->currentPanel() : nullptr;
    if (panel == nullptr || GameManager::currentLevel() == nullptr) return;
    auto* menu = dynamic_cast<MainPanel*>(panel);
    if (menu != nullptr && !menu->CanClick()) return;
    // An unlock leads into the garage or the tournaments: back from there to the menu.
    PushButton* button = menu != nullptr ? menu->m_startButton.get() : panel->m_backButton.get();
    if (AUIPopup* popup = ui->activePopup()) button = LeadOn(*popup);
    if (button == nullptr || !button->object().activeInHierarchy() || !button->isInteractable()) return;
    const ScriptTouch::Aim aim = ScriptTouch(m_scene).At(button->object());
    if (!aim.error.empty()) return;
    input.PointerDown(aim.pixels);
    m_press = aim.pixels;
}

void MenuPilot::AfterFrame() {
    const double now = engine::Time::timeAsDouble();
    if (m_leaveAt >= 0.0 && now >= m_leaveAt) {
        m_leaveAt = -1.0;
        // Only from the result itself: a level already changed for the menu is not changed again.
        auto* main = m_scene.FindObjectOfType<MainSceneManager>();
        if (main != nullptr && GameManager::gameStateNow() == GameState::EndGame) main->ToMenuWithNextLevel();
    }
    if (m_ended) {
        m_ended = false;
        m_leaveAt = now + kResultPause;
    }
}

}  // namespace Tarvo
