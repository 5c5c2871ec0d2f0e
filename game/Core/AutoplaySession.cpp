#include "Core/AutoplaySession.h"

#include "Core/GameManager.h"
#include "Core/MainSceneManager.h"
#include "Script/ScriptTouch.h"
#include "UI/AClosablePopup.h"
#include "UI/AUnlockPopup.h"
#include "UI/Popups/ItemUnlockPopup.h"
#include "UI/Popups/RatingPopup.h"
#include "UI/AUIManager.h"
#include "UI/Panels/MainPanel.h"
#include "UI/PushButton.h"
#include "Vehicle/AutopilotSeat.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/TouchInput.h"

namespace Tarvo {

AutoplaySession::AutoplaySession(const std::function<void(engine::Scene&)>& build, double raceLimit, bool audioOutput)
    : m_scene(std::make_unique<engine::Scene>()), m_raceLimit(raceLimit) {
    m_scene->AddSystem<engine::AudioSystem>(engine::AudioSystemDef{.deviceName = {}, .output = audioOutput});
    build(*m_scene);
    engine::Object& seat = m_scene->CreateObject("AutopilotSeat");
    seat.SetPersistent(true);
    m_seat = &seat.AddComponent<AutopilotSeat>();
    m_runner = std::make_unique<engine::HeadlessRunner>(*m_scene);
    m_startWatch = GameManager::OnLevelStart.Join([this] {
        m_startTime = engine::Time::timeAsDouble();
        m_started = true;
    });
    m_endWatch = GameManager::OnLevelEnd.Join([this](bool win) {
        m_ended = true;
        m_won = win;
    });
    m_since = engine::Time::timeAsDouble();
}

// The subscriptions leave before the scene they watch goes.
AutoplaySession::~AutoplaySession() {
    m_startWatch.Reset();
    m_endWatch.Reset();
}

engine::FrameLoop& AutoplaySession::loop() { return m_runner->loop(); }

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

void AutoplaySession::TapMenu() {
    engine::TouchInput& input = engine::TouchInput::Of(*m_scene);
    if (m_menuTap) {
        input.PointerUp(*m_menuTap);
        m_menuTap.reset();
        return;
    }
    if (racing() || GameManager::gameStateNow() != GameState::InMenu) return;
    auto* ui = m_scene->FindObjectOfType<AUIManager>();
    AUIPanel* panel = ui != nullptr ? ui->currentPanel() : nullptr;
    if (panel == nullptr || GameManager::currentLevel() == nullptr) return;
    auto* menu = dynamic_cast<MainPanel*>(panel);
    if (menu != nullptr && !menu->CanClick()) return;
    // An unlock leads into the garage or the tournaments: back from there to the menu.
    PushButton* button = menu != nullptr ? menu->m_startButton.get() : panel->m_backButton.get();
    if (AUIPopup* popup = ui->activePopup()) button = LeadOn(*popup);
    if (button == nullptr || !button->object().activeInHierarchy() || !button->isInteractable()) return;
    const ScriptTouch::Aim aim = ScriptTouch(*m_scene).At(button->object());
    if (!aim.error.empty()) return;
    input.PointerDown(aim.pixels);
    m_menuTap = aim.pixels;
}

AutoplaySession::Step AutoplaySession::Frame() {
    TapMenu();
    m_runner->Frame();
    const double now = engine::Time::timeAsDouble();
    const double raceTime = racing() ? now - m_startTime : 0.0;
    if (m_leaveAt >= 0.0 && now >= m_leaveAt) {
        m_leaveAt = -1.0;
        // Only from the result itself: a level already changed for the menu is not changed again.
        auto* main = m_scene->FindObjectOfType<MainSceneManager>();
        if (main != nullptr && GameManager::gameStateNow() == GameState::EndGame) main->ToMenuWithNextLevel();
    }
    if (m_ended) {
        m_ended = false;
        m_leaveAt = now + kResultPause;
        m_started = false;
        m_startTime = -1.0;
        m_since = now;
        return {m_won ? Happening::Won : Happening::Lost, raceTime};
    }
    if (m_started) {
        m_started = false;
        return {Happening::Started, raceTime};
    }
    if (!racing() && now - m_since > kStartLimit) return {Happening::NoStart, 0.0};
    if (racing() && raceTime > m_raceLimit) return {Happening::Timeout, raceTime};
    return {Happening::Nothing, raceTime};
}

}  // namespace Tarvo
