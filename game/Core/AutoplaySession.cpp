/*
 * Runs the whole game without a player: the constructor builds the scene, seats the autopilot and
 * subscribes to the level events, and Frame then steps everything once. The event handlers only
 * raise flags and note the start time; Frame reads and clears those flags after the step and turns
 * them into a single Happening. The start time doubles as the racing state, with -1 for waiting.
 */
#include "Core/AutoplaySession.h"

#include "Core/GameManager.h"
#include "Core/MenuPilot.h"
#include "Vehicle/AutopilotSeat.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Tarvo {

AutoplaySession::AutoplaySession(const std::function<void(engine::Scene&)>& build, double raceLimit, bool audioOutput)
    : m_scene(std::make_unique<engine::Scene>()), m_raceLimit(raceLimit) {
    m_scene->AddSystem<engine::AudioSystem>(engine::AudioSystemDef{.deviceName = {}, .output = audioOutput});
    build(*m_scene);
    m_seat = &AutopilotSeat::Install(*m_scene, false);
    m_runner = std::make_unique<engine::HeadlessRunner>(*m_scene);
    m_menus = std::make_unique<MenuPilot>(*m_scene);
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
    m_menus.reset();
}

engine::FrameLoop& AutoplaySession::loop() { return m_runner->loop(); }

AutoplaySession::Step AutoplaySession::Frame() {
    m_menus->BeforeFrame();
    m_runner->Frame();
    m_menus->AfterFrame();
    const double now = engine::Time::timeAsDouble();
    // Taken before the end branch resets m_startTime, so a Won or Lost step still carries the full
    // length of the race.
    const double raceTime = racing() ? now - m_startTime : 0.0;
    // An end outranks a start raised in the same frame, which is cleared here and not reported.
    if (m_ended) {
        m_ended = false;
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
