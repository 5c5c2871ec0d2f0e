// ScriptRunner: plays a UI script against the running game, frame by frame at 60 Hz.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Script/Script.h"
#include "Script/ScriptTouch.h"
#include "Services/ZTAnalyticsRecorder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class FrameLoop;
class Object;
class Scene;
}  // namespace engine

namespace Tarvo {

class AUIManager;

/// What the runner needs from whoever owns the scene: the command line, or a test.
struct ScriptHost {
    /// Runs one frame of 1/60 s (and shows it, in a window); false ends the run (the window closed). Empty: the
    /// runner steps the scene's frame loop itself, headless.
    std::function<bool()> frame;
    /// Saves the last frame as a PNG at the path; false when it could not. Empty: there is no renderer.
    std::function<bool(const std::string&)> screenshot;
    /// Receives what `dump` writes. Empty: standard output.
    std::function<void(const std::string&)> print;
};

struct ScriptResult {
    bool ok = true;
    /// When not ok: "FILE:LINE: " and what was expected and seen, or why the command could not run.
    std::string message;
};

/// The scene is the game's, built and possibly still booting; every command acts on it as it is at that frame.
/// Touches go through the scene's touch input; analytics events are recorded from construction on. The clock
/// offset and the remote values a script adds are taken back when the runner goes.
class ScriptRunner {
public:
    static constexpr double kFrameRate = 60.0;

    explicit ScriptRunner(engine::Scene& scene, ScriptHost host = {});
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    /// Runs the commands in order and stops at the first that fails. A press still held at the end is released.
    ScriptResult Run(const Script& script);

private:
    /// Empty when the command did what it says; else the reason.
    std::string Execute(const ScriptCommand& command);
    /// Runs one frame; false once the host has ended the run.
    bool Step();
    /// Empty, or why the frames could not all run (the host ended the run).
    std::string Frames(std::int64_t count);
    std::string Seconds(double seconds);
    /// Runs frames until `done` holds, at most `seconds`; false on timeout or when the host ended the run.
    bool Until(const std::function<bool()>& done, double seconds);

    std::string Tap(const ScriptCommand& command);
    std::string TapAt(const ScriptCommand& command);
    std::string Press(const ScriptCommand& command);
    std::string Release();
    AUIManager* Manager() const;
    /// The class of the current panel or of the open popup; empty for none.
    std::string ViewName(ScriptView view) const;
    /// "panel MainPanel", "no popup".
    std::string Seen(ScriptView view) const;
    std::string WaitFor(const ScriptCommand& command);
    std::string ExpectView(const ScriptCommand& command);
    std::string ExpectOverlay(const ScriptCommand& command);
    std::string ExpectText(const ScriptCommand& command);
    std::string ExpectActive(const ScriptCommand& command);
    std::string ExpectInteractable(const ScriptCommand& command);
    std::string ExpectSave(const ScriptCommand& command) const;
    std::string ExpectEvent(const ScriptCommand& command);
    std::string Set(const ScriptCommand& command);
    std::string Video(const ScriptCommand& command);
    std::string Race(const ScriptCommand& command);
    std::string Type(const ScriptCommand& command);
    std::string Key(const ScriptCommand& command);
    std::string ExpectQuit() const;
    std::string ExpectSprite(const ScriptCommand& command);
    std::string ExpectTag(const ScriptCommand& command) const;
    std::string PlaceLevel(const ScriptCommand& command);
    std::string Screenshot(const ScriptCommand& command);
    std::string Dump();
    std::string ExpectLevel(const ScriptCommand& command) const;
    std::string ExpectCar(const ScriptCommand& command) const;
    std::string ExpectUpgrade(const ScriptCommand& command) const;
    std::string Open(const ScriptCommand& command);
    std::string Remote(const ScriptCommand& command);

    engine::Scene& m_scene;
    ScriptHost m_host;
    std::unique_ptr<engine::FrameLoop> m_loop;
    ScriptTouch m_touch;
    ZTAnalyticsRecorder m_events;
    /// Events already matched by an expect-event.
    std::vector<bool> m_matched;
    bool m_stopped = false;
    bool m_pressed = false;
    glm::vec2 m_pressedAt{0.0f};
    std::int64_t m_clockOffsetBefore = 0;
    engine::Ref<engine::Object> m_autopilotSeat;
    /// The game asked to quit (a headless run carries on).
    bool m_quitRequested = false;
    engine::Subscription m_quit;
    /// The level instance the last `race win|lose` ended, for expect-level.
    engine::Ref<engine::Object> m_endedLevel;
    bool m_endedAnyRace = false;
    /// A remote value was set: the overrides go when the run ends.
    bool m_remoteSet = false;
};

}  // namespace Tarvo
