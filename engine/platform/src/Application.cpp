/*
 * Drives the main loop on top of SDL. Run repeats Step, which first turns queued SDL events into
 * the application's own signals, then runs one frame of the FrameLoop, swaps the window's buffers
 * and raises onPresented. Mouse, touch and the space bar share one pointer position and the same
 * pointer actions. Focus and minimise events meet in Pause, quit requests in Quit, whose flag ends
 * the loop. Window and loop are held as plain pointers, so both must outlive their use here.
 */
#include "engine/platform/Application.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/FrameLoop.h"
#include "engine/platform/StopSignal.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {
// Shared by the whole process rather than kept per Application; 0 means no limit.
int targetRate = 60;

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

Application::Application(Window& window, FrameLoop& loop) : window_(&window), loop_(&loop) {}

void Application::Run() {
    // Deltas run from one step's start to the next, so time slept in Throttle counts too; the
    // first is close to zero.
    double last = Seconds();
    while (!quitting_) {
        const double now = Seconds();
        Step(now - last);
        last = now;
        Throttle(now);
    }
}

bool Application::Step(double deltaSeconds) {
    PumpEvents();
    // Polled once per step, so the onQuit handlers run from the loop, after the events of this
    // step.
    if (StopSignal::received() != 0) Quit();
    if (quitting_) return false;
    // A minimised window shows nothing; the game is paused by its own onPause handling, so skip the frame.
    if (minimised_) {
        // Sleeping keeps the loop from spinning at full speed while still polling for the restore
        // event about 20 times a second.
        SDL_Delay(50);
        return true;
    }
    loop_->Frame(deltaSeconds);
    window_->SwapBuffers();
    onPresented.Raise();
    return true;
}

void Application::Quit() {
    if (quitting_) return;
    // Set before raising, so a handler that calls Quit again returns at once and onQuit is raised
    // a single time.
    quitting_ = true;
    onQuit.Raise();
}

void Application::SetTargetFrameRate(int framesPerSecond) { targetRate = std::max(0, framesPerSecond); }

int Application::targetFrameRate() { return targetRate; }

void Application::SetTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void Application::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT: Quit(); break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e.window.event); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL's mouse copies of touches are dropped here, or a finger would be reported
                // twice.
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
                pointer_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
                mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                if (!spaceDown_) onPointer.Raise(mouseDown_ ? PointerAction::Down : PointerAction::Up, pointer_);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                pointer_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
                // Hovering only updates the position, which a later space press uses; Move is
                // raised only during a press.
                if (mouseDown_ || spaceDown_) onPointer.Raise(PointerAction::Move, pointer_);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Fingers arrive normalised to the window; SDL also mirrors them as mouse events, skipped above.
                const glm::ivec2 size = window_->size();
                pointer_ = {e.tfinger.x * static_cast<float>(size.x), e.tfinger.y * static_cast<float>(size.y)};
                const PointerAction action = e.type == SDL_FINGERDOWN   ? PointerAction::Down
                                             : e.type == SDL_FINGERUP ? PointerAction::Up
                                                                      : PointerAction::Move;
                onPointer.Raise(action, pointer_);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: HandleKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0); break;
            case SDL_TEXTINPUT: onTextInput.Raise(std::string(e.text.text)); break;
            default: break;
        }
    }
}

void Application::HandleWindowEvent(int windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_FOCUS_LOST: Pause(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Pause(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            Pause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            minimised_ = false;
            Pause(false);
            break;
        case SDL_WINDOWEVENT_CLOSE: Quit(); break;
        default: break;
    }
}

void Application::HandleKey(int key, bool down, bool repeat) {
    // Space acts as a press at the last pointer position. Key repeats are ignored, and a press is
    // not begun while the mouse button is held.
    if (key == SDLK_SPACE && !repeat && down != spaceDown_ && !mouseDown_) {
        spaceDown_ = down;
        onPointer.Raise(down ? PointerAction::Down : PointerAction::Up, pointer_);
        return;
    }
    if (!down) return;
    // Checked before plain Return below, so Alt+Enter switches fullscreen without also raising
    // ShellKey::Enter.
    const bool altEnter = key == SDLK_RETURN && (SDL_GetModState() & KMOD_ALT) != 0;
    if (key == SDLK_F11 || altEnter) {
        window_->SetFullscreen(!window_->fullscreen());
    } else if (key == SDLK_BACKSPACE) {
        onKey.Raise(ShellKey::Backspace);
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        onKey.Raise(ShellKey::Enter);
    } else if (key == SDLK_ESCAPE) {
        onKey.Raise(ShellKey::Escape);
    }
}

void Application::Pause(bool paused) {
    // Minimising can bring both a focus loss and a minimise event; the second changes nothing, so
    // onPause is raised once.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        // A touch held when focus goes is taken away rather than left stuck down.
        if (mouseDown_ || spaceDown_) onPointer.Raise(PointerAction::Cancel, pointer_);
        mouseDown_ = spaceDown_ = false;
        onPause.Raise();
    } else {
        onResume.Raise();
    }
}

void Application::Throttle(double frameStartSeconds) {
    if (window_->vsync() || targetRate <= 0) return;
    // With a rate of 60 the budget is 16.67 ms; a step that took 5 ms leaves 11.67, cut to a delay
    // of 11 whole milliseconds.
    const double budget = 1.0 / targetRate;
    const double spent = Seconds() - frameStartSeconds;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}

}  // namespace engine
