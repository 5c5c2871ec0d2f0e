// The application shell: pumps SDL events, runs the frame loop and presents each frame.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Event.h"

namespace engine {

class FrameLoop;
class Window;

/// What the pointer did, in window pixels with the origin at the top left (as SDL reports them).
enum class PointerAction { Down, Move, Up, Cancel };

/// Keys the shell reports beyond the pointer: text editing and the full-screen switch.
enum class ShellKey { Backspace, Enter, Escape };

/// Runs frames until the window closes or a stop signal arrives (StopSignal). The left mouse button, a finger and the space bar all act as the first
/// touch and reach onPointer; whoever owns the touch input joins it (the shell does not know the input module).
class Application {
public:
    Application(Window& window, FrameLoop& loop);

    /// Runs until the window is closed or Quit() is called.
    void Run();
    /// One pass: pumps events, runs one frame of `deltaSeconds`, presents it. False once the application quits.
    bool Step(double deltaSeconds);
    void Quit();
    bool quitting() const { return quitting_; }

    /// Focus lost or window minimised.
    static inline Event<> onPause;
    /// Focus back after a pause.
    static inline Event<> onResume;
    /// The application is ending: its window closing or a stop signal (raised once by Quit; the headless runs
    /// raise it themselves).
    static inline Event<> onQuit;
    static inline Event<PointerAction, glm::vec2> onPointer;
    /// UTF-8 text typed while text input is on.
    static inline Event<const std::string&> onTextInput;
    static inline Event<ShellKey> onKey;
    /// Raised after each frame is handed to the window (its buffers swapped).
    static inline Event<> onPresented;
    /// Frames per second the shell aims for when vertical sync is off (60 by default); 0 runs unthrottled.
    static void SetTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();
    /// Turns the platform's text entry (and an on-screen keyboard) on or off.
    static void SetTextInput(bool on);

private:
    void PumpEvents();
    void HandleWindowEvent(int windowEvent);
    void HandleKey(int key, bool down, bool repeat);
    void Pause(bool paused);
    void Throttle(double frameStartSeconds);

    Window* window_;
    FrameLoop* loop_;
    bool quitting_ = false;
    bool paused_ = false;
    bool minimised_ = false;
    bool spaceDown_ = false;
    bool mouseDown_ = false;
    glm::vec2 pointer_{0.0f};
};

}  // namespace engine
